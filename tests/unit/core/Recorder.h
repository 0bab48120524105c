#pragma once
// A behaviour that writes every callback it gets into a shared journal, "Name:Callback".
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Core.h"
#include "platform/services/log/Log.h"

namespace sl::test {

struct Journal {
  std::vector<std::string> lines;
  void frameMark() { lines.push_back("|"); }
};

class Recorder : public Behaviour {
 public:
  Journal* journal = nullptr;                  // where the lines go
  std::function<void(Recorder&)> onFixedUpdate;  // extra work in FixedUpdate
  std::function<void(Recorder&)> onUpdate;       // extra work in Update
  std::function<void(Recorder&)> onLateUpdate;   // extra work in LateUpdate

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void FixedUpdate() override {
    note("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate(*this);
  }
  void Update() override {
    note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    note("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
  void Ping() { note("Ping"); }  // a target for delayed calls

 private:
  void note(const char* what) {
    if (journal) journal->lines.push_back(gameObject().name() + ":" + what);
  }
};

// A new object carrying a Recorder, its journal set before Awake.
inline Recorder* spawnRecorder(World& world, Journal& journal, const std::string& name, bool active = true,
                               Transform* parent = nullptr) {
  ConstructionScope scope(world);
  GameObject* go = world.createObject(name, parent);
  auto* r = go->addComponent<Recorder>();
  r->journal = &journal;
  go->SetActive(active);
  return r;
}

}  // namespace sl::test
