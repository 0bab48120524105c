/*
 * Runs the consent flow: update the information, load a form, show it, keep the answer. Updates
 * and loads are posted to a worker, which waits out the latency, works on the state under the
 * mutex and sends the completion to the main thread. A form becomes loadable only after a
 * successful update, and its dismissal callback is held in the state from showForm until the view
 * calls answer(). The kept answer outlives a session through ConsentStore, while region,
 * availability and counters start afresh in configure().
 */
#include "platform/services/consentsdk/ConsentService.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>

#include <fmt/format.h>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/World.h"
#include "platform/services/consentsdk/ConsentFormView.h"
#include "platform/services/consentsdk/ConsentStore.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/worker/MainThreadQueue.h"
#include "platform/services/worker/ServiceWorker.h"

namespace sl {

namespace {

constexpr long long kDefaultLatencyMs = 150;
constexpr const char* kFormPrefab = "ConsentForm";

// Unset means no usable setting was given and the debug settings decide; Unknown is a region the
// setting asked for by name.
enum class Region { Unset, EEA, NotEEA, Unknown };

// Looks for step as a whole entry of the comma-separated consent.fail setting. With "update,show"
// the first pass compares positions 0 to 5, the next starts at 7 and runs to the string's end,
// after which start passes the size and the loop stops. Spaces are not trimmed, so "update, show"
// does not match "show".
bool failing(const char* step) {
  const std::string fail = Settings::getString("consent.fail", "");
  std::size_t start = 0;
  while (start <= fail.size()) {
    std::size_t end = fail.find(',', start);
    if (end == std::string::npos) end = fail.size();
    if (fail.compare(start, end - start, step) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Seconds for post(): the default 150 ms gives 0.15. The setting is read again for each update or
// load.
double latency() { return static_cast<double>(Settings::getInt("consent.latency_ms", kDefaultLatencyMs)) / 1000.0; }

Region regionFromSetting() {
  const auto value = Settings::get("consent.geography");
  if (!value) return Region::Unset;
  if (*value == "eea") return Region::EEA;
  if (*value == "not_eea") return Region::NotEEA;
  if (*value == "unknown") return Region::Unknown;
  Log::warning("consent.geography=" + *value + ": not one of eea, not_eea, unknown; ignored");
  return Region::Unset;
}

// Two FNV-1a passes with different offsets: 32 hex digits that stay the same for a machine.
std::string hashedMachineId() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  std::getline(in, id);
  if (id.empty()) id = "spokeline-device";
  auto fnv = [&id](std::uint64_t h) {
    for (unsigned char c : id) h = (h ^ c) * 0x100000001b3ULL;
    return h;
  };
  return fmt::format("{:016X}{:016X}", fnv(0xcbf29ce484222325ULL), fnv(0x84222325cbf29ce4ULL));
}

}  // namespace

struct ConsentService::State {
  mutable std::mutex mutex;
  std::unique_ptr<ServiceWorker> worker;
  std::string file;                       // the kept answer; empty: memory only
  std::optional<bool> answer;             // the kept answer
  Region region = Region::Unset;          // as the last successful update found
  bool updated = false;                   // an update has succeeded this session
  bool formAvailable = false;
  int updates = 0, loads = 0, shown = 0;  // requests seen this session
  int lastSerial = 0;                     // forms loaded
  Ref<ConsentFormView> view;              // the form on screen (main thread only)
  ConsentCompletion onDismissed;          // its completion (main thread only)

  ServiceWorker& workerLocked() {
    if (!worker) worker = std::make_unique<ServiceWorker>("consent");
    return *worker;
  }
};

ConsentService::ConsentService() : state_(std::make_unique<State>()) {}
ConsentService::~ConsentService() = default;

ConsentService& ConsentService::instance() {
  static ConsentService service;
  return service;
}

void ConsentService::configure(const std::string& dataDir) {
  shutdown();
  std::lock_guard lock(state_->mutex);
  state_->file = dataDir.empty() ? std::string() : ConsentStore::fileIn(dataDir).string();
  // An earlier session's answer is read back, but updated is reset, so consentStatus() is
  // Undetermined until an update succeeds.
  state_->answer = state_->file.empty() ? std::nullopt : ConsentStore::read(state_->file);
  state_->region = Region::Unset;
  state_->updated = false;
  state_->formAvailable = false;
  state_->updates = state_->loads = state_->shown = state_->lastSerial = 0;
  state_->view.reset();
  state_->onDismissed = nullptr;
}

void ConsentService::shutdown() {
  std::unique_ptr<ServiceWorker> worker;
  {
    std::lock_guard lock(state_->mutex);
    worker = std::move(state_->worker);
    // A form still open loses its completion here: it is dropped uncalled, not completed with an
    // error.
    state_->view.reset();
    state_->onDismissed = nullptr;
  }
  if (!worker) return;
  // The answer's write is due at once: let it finish before the worker goes.
  if (ServiceWorker::mode() == ServiceWorker::Mode::Lockstep) worker->advanceTo(worker->now());
  worker.reset();
}

void ConsentService::completeOnMainThread(ConsentCompletion done, std::optional<FormError> error) {
  // Going through the queue keeps game callbacks off the worker and outside the service's mutex,
  // so they can call back into the service.
  MainThreadQueue::post([done = std::move(done), error = std::move(error)] {
    if (done) done(error);
  });
}

void ConsentService::requestConsentInfoUpdate(const ConsentRequestParameters& params, ConsentCompletion done) {
  std::lock_guard lock(state_->mutex);
  ++state_->updates;
  Log::info("consent: information update requested");
  state_->workerLocked().post(latency(), [this, params, done = std::move(done)]() mutable {
    // Read when the task runs, not at the request. A failed update leaves the region and
    // availability of an earlier success in place.
    if (failing("update")) {
      completeOnMainThread(std::move(done), FormError{FormError::kUpdateFailed, "the consent information could not be updated (consent.fail=update)"});
      return;
    }
    Region region = regionFromSetting();
    // The setting outranks the request's debug geography, which counts only for a listed test
    // device. With no setting, a listed device asking for EEA gets EEA; the same request from an
    // unlisted device gets NotEEA.
    if (region == Region::Unset) {
      const auto& ids = params.debugSettings.testDeviceHashedIds;
      const bool testDevice = std::find(ids.begin(), ids.end(), deviceHashedId()) != ids.end();
      region = Region::NotEEA;
      if (testDevice && params.debugSettings.geography == DebugGeography::EEA) region = Region::EEA;
    }
    {
      std::lock_guard inner(state_->mutex);
      Log::info(std::string("consent: information updated (") +
                (region == Region::EEA ? "eea" : region == Region::NotEEA ? "not_eea" : "unknown") + ")");
      state_->region = region;
      state_->updated = true;
      // The region plays no part: a form can be available under NotEEA too, while an under-age tag
      // rules it out.
      state_->formAvailable = Settings::getString("consent.form", "available") != "unavailable" && !params.tagForUnderAgeOfConsent;
    }
    completeOnMainThread(std::move(done), std::nullopt);
  });
}

bool ConsentService::isConsentFormAvailable() const {
  std::lock_guard lock(state_->mutex);
  return state_->formAvailable;
}

void ConsentService::loadConsentForm(FormLoadCompletion done) {
  std::lock_guard lock(state_->mutex);
  ++state_->loads;
  Log::info("consent: form load requested");
  state_->workerLocked().post(latency(), [this, done = std::move(done)]() mutable {
    std::optional<FormError> error;
    std::shared_ptr<ConsentForm> form;
    {
      std::lock_guard inner(state_->mutex);
      // Availability is judged when the load task runs, so an update finishing in between counts.
      // Exactly one of form and error is set, and a serial is used up only by success: after one
      // failed load the first form is still 1.
      if (!state_->formAvailable)
        error = FormError{FormError::kFormUnavailable, "no consent form is available (update the consent information first)"};
      else if (failing("load"))
        error = FormError{FormError::kLoadFailed, "the consent form could not be loaded (consent.fail=load)"};
      else
        form = std::make_shared<ConsentForm>(++state_->lastSerial);
    }
    MainThreadQueue::post([done = std::move(done), form = std::move(form), error = std::move(error)] {
      if (done) done(form, error);
    });
  });
}

ConsentStatus ConsentService::consentStatus() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->updated) return ConsentStatus::Undetermined;
  switch (state_->region) {
    case Region::EEA: return state_->answer ? ConsentStatus::Obtained : ConsentStatus::Required;
    case Region::NotEEA: return ConsentStatus::NotRequired;
    default: return ConsentStatus::Undetermined;
  }
}

std::string ConsentService::adConsentState() const {
  std::lock_guard lock(state_->mutex);
  // Unlike in consentStatus(), a kept answer counts before any update: with a stored yes and no
  // update yet, this returns "granted" while the status is Undetermined. Under NotEEA a stored no
  // still gives "not_required".
  if (state_->updated && state_->region == Region::NotEEA) return "not_required";
  if (state_->answer) return *state_->answer ? "granted" : "denied";
  return "unknown";
}

std::optional<bool> ConsentService::keptAnswer() const {
  std::lock_guard lock(state_->mutex);
  return state_->answer;
}

std::string ConsentService::deviceHashedId() const {
  if (auto set = Settings::get("consent.device_hash")) return *set;
  // Computed once, on the first call without the setting; a static's initialisation is
  // thread-safe, which matters as the worker calls this too.
  static const std::string machine = hashedMachineId();
  return machine;
}

bool ConsentService::formOnScreen() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<bool>(state_->view);
}

int ConsentService::infoUpdateRequests() const {
  std::lock_guard lock(state_->mutex);
  return state_->updates;
}
int ConsentService::formLoads() const {
  std::lock_guard lock(state_->mutex);
  return state_->loads;
}
int ConsentService::formsShown() const {
  std::lock_guard lock(state_->mutex);
  return state_->shown;
}

void ConsentService::showForm(int serial, ConsentCompletion onDismissed) {
  std::lock_guard lock(state_->mutex);
  std::optional<FormError> error;
  World* world = World::current();
  if (failing("show")) {
    error = FormError{FormError::kShowFailed, "the consent form could not be shown (consent.fail=show)"};
  } else if (state_->view) {
    error = FormError{FormError::kShowFailed, "a consent form is already on screen"};
  } else if (!world) {
    error = FormError{FormError::kShowFailed, "there is no game world to draw the consent form in"};
  } else {
    // The mutex is held during instantiation, so nothing it triggers may call back into this
    // service.
    GameObject* root = world->resources().instantiate(kFormPrefab);
    ConsentFormView* view = root ? root->getComponent<ConsentFormView>() : nullptr;
    if (!view) {
      // Without the view nothing would call answer(), so the object is removed rather than left on
      // screen.
      if (root) world->Destroy(root);
      error = FormError{FormError::kShowFailed, std::string("the consent form cannot be drawn (prefab \"") + kFormPrefab + "\" with a ConsentFormView)"};
    } else {
      root->setName(kFormPrefab);  // scripts and tests click "@ConsentForm/Dialog/Consent"
      // A scene change must not remove the form while its completion waits for the answer.
      world->DontDestroyOnLoad(root);
      state_->view = view;
      state_->onDismissed = std::move(onDismissed);
      ++state_->shown;
      Log::info(fmt::format("consent: form {} shown", serial));
      return;
    }
  }
  // Errors complete like everything else: later, on the main thread.
  state_->workerLocked().post(0.0, [this, done = std::move(onDismissed), error]() mutable { completeOnMainThread(std::move(done), error); });
}

void ConsentService::answer(bool consented) {
  std::lock_guard lock(state_->mutex);
  state_->view.reset();
  ConsentCompletion done = std::move(state_->onDismissed);
  state_->onDismissed = nullptr;
  // The answer counts in memory at once; the file follows on the worker. The time is taken here so
  // that it marks the choice, not the write.
  state_->answer = consented;
  Log::info(std::string("consent: the user chose ") + (consented ? "\"consent\"" : "\"do not consent\""));
  const std::string utc = UtcClock::format(Device::utcNow());
  state_->workerLocked().post(0.0, [this, consented, utc, file = state_->file, done = std::move(done)]() mutable {
    if (!file.empty()) ConsentStore::write(file, consented, utc);
    // Posted after the write attempt, so the game hears of the dismissal once the answer has gone
    // to the store.
    completeOnMainThread(std::move(done), std::nullopt);
  });
}

}  // namespace sl
