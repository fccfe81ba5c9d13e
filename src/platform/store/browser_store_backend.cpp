/*
 * Stores one text in the browser's local storage, with small JavaScript functions doing the
 * storage and lock calls and the C++ class turning their integer results into StoreRead and
 * StoreOutcome. The constructor asks for the key's lock and the destructor gives it up. The lock's
 * answer arrives asynchronously and is kept on the page, where Write and writeBlocked look it up
 * each time. JavaScript exceptions from storage are caught inside the helpers, so C++ sees just a
 * failure code.
 */
#ifdef __EMSCRIPTEN__
#include "platform/store/browser_store_backend.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace klonkaro {
namespace {

// Local storage can be missing or refuse access (private modes, quota): every call catches.
// clang-format off
// The UTF-8 size of the item plus one, 0 when there is none, -1 when storage fails.
EM_JS(int, klonkaro_storage_size, (const char* key), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    // The extra byte is room for the terminator, and it also tells an empty text (1) from a
    // missing one (0).
    return value === null ? 0 : lengthBytesUTF8(value) + 1;
  } catch (e) {
    return -1;
  }
});

EM_JS(int, klonkaro_storage_copy, (const char* key, char* buffer, int size), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    // Writes at most size bytes, terminator included, so the buffer must have the size that
    // klonkaro_storage_size gave.
    stringToUTF8(value, buffer, size);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, klonkaro_storage_write, (const char* key, const char* text, int size), {
  var name = UTF8ToString(key);
  try {
    // The length bounds the read, because the text comes from a string_view that need not be
    // terminated.
    var value = UTF8ToString(text, size);
    // If storage is full this line throws first, while the text under the key is still the old
    // one. Both copies exist for a moment, so a save needs room for two.
    localStorage.setItem(name + ".new", value);
    localStorage.setItem(name, value);
    localStorage.removeItem(name + ".new");
    return 1;
  } catch (e) {
    // A leftover copy would take up quota and could later be read in place of a missing key.
    // Removing it can throw as well, hence the inner try.
    try {
      localStorage.removeItem(name + ".new");
    } catch (ignored) {
    }
    return 0;
  }
});

EM_JS(int, klonkaro_storage_move, (const char* from, const char* to), {
  try {
    var source = UTF8ToString(from);
    var value = localStorage.getItem(source);
    if (value === null) return 0;
    // Copied before the source is removed, so a refused write leaves the text where it was.
    localStorage.setItem(UTF8ToString(to), value);
    localStorage.removeItem(source);
    return 1;
  } catch (e) {
    return 0;
  }
});
// The lock's state, kept on the page per key: 0 held (or no Web Locks), 1 waiting, 2 refused,
// 3 let go.
EM_JS(void, klonkaro_storage_lock, (const char* key), {
  var name = UTF8ToString(key);
  Module.klonkaroStoreLocks = Module.klonkaroStoreLocks || {};
  var lock = {state: 0, release: null};
  Module.klonkaroStoreLocks[name] = lock;
  if (typeof navigator === 'undefined' || !navigator.locks || typeof AbortController !== 'function') return;
  lock.state = 1;
  // A reload's old page lets go as it goes: a short wait tells it from a tab that stays open.
  var abort = new AbortController();
  var timer = setTimeout(function() { abort.abort(); }, 1500);
  navigator.locks.request('klonkaro-store:' + name, {signal: abort.signal}, function() {
    // The lock is granted: stop the timer.
    clearTimeout(timer);
    // Unlocked while still waiting: returning without a promise lets the lock go at once.
    if (lock.state !== 1) return undefined;
    lock.state = 0;
    // The browser holds the lock for as long as this promise is pending; klonkaro_storage_unlock
    // resolves it through lock.release.
    return new Promise(function(resolve) { lock.release = resolve; });
  }).catch(function() {
    // Reached when the timer aborts the request or the request fails. A lock already let go keeps
    // its state of 3.
    if (lock.state === 1) lock.state = 2;
  });
});

// A key with no entry reports 0, the same as held.
EM_JS(int, klonkaro_storage_lock_state, (const char* key), {
  var lock = (Module.klonkaroStoreLocks || {})[UTF8ToString(key)];
  return lock ? lock.state : 0;
});

// The state is set before anything else, so a grant that comes later sees it and does not keep the
// lock. While the request is still waiting there is no release function to call.
EM_JS(void, klonkaro_storage_unlock, (const char* key), {
  var name = UTF8ToString(key);
  var lock = (Module.klonkaroStoreLocks || {})[name];
  if (!lock) return;
  lock.state = 3;
  if (lock.release) lock.release();
  delete Module.klonkaroStoreLocks[name];
});
// clang-format on

enum LockState { kHeld = 0, kWaiting = 1, kRefused = 2 };

// Reads in two steps, the size first and then a copy into a buffer of that size. The text "abc"
// measures 4 and is cut back to 3 characters at the end.
StoreRead ReadItem(const std::string& key) {
  const int size = klonkaro_storage_size(key.c_str());
  if (size < 0) return {StoreRead::Status::Failed, "local storage is not available"};
  if (size == 0) return {StoreRead::Status::Missing, {}};
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!klonkaro_storage_copy(key.c_str(), text.data(), size))
    return {StoreRead::Status::Failed, "local storage is not available"};
  text.resize(static_cast<std::size_t>(size) - 1);
  return {StoreRead::Status::Found, std::move(text)};
}

}  // namespace

// Where Web Locks exist the grant needs a turn of the browser's event loop, so a Write straight
// after construction finds the lock still waiting.
BrowserStoreBackend::BrowserStoreBackend(std::string key) : key_(std::move(key)) {
  klonkaro_storage_lock(key_.c_str());
}

BrowserStoreBackend::~BrowserStoreBackend() {
  klonkaro_storage_unlock(key_.c_str());
}

std::string BrowserStoreBackend::writeBlocked() const {
  // Waiting is not reported as blocked, because it may still end in holding the lock; Write
  // refuses in that state with its own message.
  if (klonkaro_storage_lock_state(key_.c_str()) != kRefused) return {};
  return "another tab of the game holds " + Describe();
}

StoreRead BrowserStoreBackend::Read() {
  StoreRead read = ReadItem(key_);
  // Just a missing key leads to the second copy; a storage failure is returned as it is.
  if (read.status == StoreRead::Status::Missing) read = ReadItem(key_ + ".new");
  return read;
}

StoreOutcome BrowserStoreBackend::Write(std::string_view text) {
  if (const int lock = klonkaro_storage_lock_state(key_.c_str()); lock != kHeld)
    return {false,
            lock == kWaiting ? "waiting to learn whether another tab of the game holds it" : writeBlocked()};
  if (!klonkaro_storage_write(key_.c_str(), text.data(), static_cast<int>(text.size())))
    return {false, "local storage refused the write (full or not available)"};
  return {true, {}};
}

StoreOutcome BrowserStoreBackend::SetAside() {
  const std::string target = key_ + SetAsideSuffix();
  // A text read from "<key>.new" is the one to move when the key itself is missing.
  const std::string source = ReadItem(key_).status == StoreRead::Status::Missing ? key_ + ".new" : key_;
  if (!klonkaro_storage_move(source.c_str(), target.c_str()))
    return {false, "local storage refused to move the text"};
  return {true, "local storage \"" + target + "\""};
}

}  // namespace klonkaro
#endif  // __EMSCRIPTEN__
