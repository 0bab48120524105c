/*
 * Holds the process's one PreferenceStore and forwards the static calls to it. Each forwarded call
 * goes through store(), which locks only long enough to find or create the store; the operation
 * itself then runs under the store's own mutex. open(), openInMemory() and close() destroy the
 * current store, so they must not run while another thread is inside a call or keeps a reference
 * from store().
 */
#include "platform/services/prefs/PlayerPrefs.h"

#include <memory>
#include <mutex>

#include "platform/services/log/Log.h"
#include "platform/services/prefs/DataDir.h"

namespace sl {
namespace {

struct Current {
  std::mutex mutex;                        // guards `store` itself, not its contents
  std::unique_ptr<PreferenceStore> store;  // null until opened
};

Current& current() {
  static Current c;
  return c;
}

}  // namespace

void PlayerPrefs::open(const std::filesystem::path& dataDir) {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  c.store.reset();  // close the old file before opening the new one (it may be the same)
  if (DataDir::ensure(dataDir)) {
    c.store = std::make_unique<PreferenceStore>(dataDir / kFileName);
  } else {
    Log::error("prefs: progress is kept in memory only for this run");
    // An empty path makes PreferenceStore work in memory, so a store exists even when the folder
    // is unusable.
    c.store = std::make_unique<PreferenceStore>(std::filesystem::path());
  }
}

void PlayerPrefs::openInMemory() {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  c.store = std::make_unique<PreferenceStore>(std::filesystem::path());
}

void PlayerPrefs::close() {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  c.store.reset();
}

bool PlayerPrefs::isOpen() {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  return c.store != nullptr;
}

// The reference outlives the lock and is valid only until the store is next replaced or closed.
// After close(), the first call here creates an empty in-memory store, and isOpen() is true again.
PreferenceStore& PlayerPrefs::store() {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  if (!c.store) {
    Log::warning("prefs: used before PlayerPrefs::open(); values are kept in memory only");
    c.store = std::make_unique<PreferenceStore>(std::filesystem::path());
  }
  return *c.store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
int PlayerPrefs::AddInt(std::string_view key, int delta) { return store().AddInt(key, delta); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
std::map<std::string, int> PlayerPrefs::all() { return store().all(); }

}  // namespace sl
