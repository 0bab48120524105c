#pragma once
// The preference store as game code sees it: static calls on one store per process.
//
//   PlayerPrefs::open(dataDir);                 // the program, once, before the first scene
//   PlayerPrefs::SetInt("level_unlocked", 3);    // game code, on the main thread
//   int cash = PlayerPrefs::GetInt("totalcash");  // absent keys read 0
//
// Used before open() (unit tests of game code), it keeps its values in an in-memory store and
// says so once in the log, so no test ever touches the player's real progress.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/prefs/PreferenceStore.h"

namespace sl {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.db";  // inside the data dir

  // Opens `dataDir`/prefs.db, creating the folder when missing; replaces any open store. When
  // the folder cannot be used the store lives in memory for this run (with an error line).
  static void open(const std::filesystem::path& dataDir);
  static void openInMemory();  // a fresh, empty store that is never written to disk
  static void close();         // closes the store; the next call opens one in memory
  static bool isOpen();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static int AddInt(std::string_view key, int delta);  // one statement, clamped; the new value
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static std::map<std::string, int> all();  // every stored key, for the run summary

  static PreferenceStore& store();  // the open store (opened in memory when none is)
};

}  // namespace sl
