#pragma once
// The two error types of scene data.
//
// FieldError: a value did not fit (thrown by field codecs and reference resolution); its text
// says what was expected and what was found ("expected array of 3 numbers, got string").
// LoadError: the full message of a failed load, naming the file, the object path, the component
// and the field, e.g.
//   assets/prefabs/Level0.json: object "Track/Ramp2", component BoxCollider, field "size":
//   expected array of 3 numbers, got string "big"
#include <stdexcept>
#include <string>

namespace sl {

class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

class LoadError : public std::runtime_error {
 public:
  explicit LoadError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace sl
