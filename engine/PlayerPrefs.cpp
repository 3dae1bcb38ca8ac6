/*
 * Reads and writes load the bound pointer once and use that copy, so a concurrent `Bind(nullptr)`
 * cannot turn it null between the check and the call. Reads fall back silently to the default,
 * while writes, deletes and `Save` go through `StoreForWrite`, which reports a missing store. The
 * atomic covers the pointer but not the store's life, so a store must outlast the calls already
 * using it.
 */
#include "engine/PlayerPrefs.h"

#include "engine/Debug.h"
#include "engine/PreferenceStore.h"

#include <atomic>

namespace Engine {

namespace {

std::atomic<PreferenceStore*> boundStore{nullptr};
std::atomic<bool> unboundWriteReported{false};

// Return the store for a write, or null after reporting (once per unbound period) that nothing will be kept.
PreferenceStore* StoreForWrite()
{
    PreferenceStore* store = boundStore.load();
    // `exchange` sets the flag and returns its old value, so when several threads write unbound at
    // once, just one of them logs. While a store is bound, the `&&` stops before the flag is
    // touched.
    if (store == nullptr && !unboundWriteReported.exchange(true)) {
        Debug::LogError("PlayerPrefs used before the engine started");
    }
    return store;
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue)
{
    PreferenceStore* store = boundStore.load();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value)
{
    if (PreferenceStore* store = StoreForWrite()) store->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue)
{
    PreferenceStore* store = boundStore.load();
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    if (PreferenceStore* store = StoreForWrite()) store->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    PreferenceStore* store = boundStore.load();
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    if (PreferenceStore* store = StoreForWrite()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    PreferenceStore* store = boundStore.load();
    return store != nullptr && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    if (PreferenceStore* store = StoreForWrite()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll()
{
    if (PreferenceStore* store = StoreForWrite()) store->DeleteAll();
}

void PlayerPrefs::Save()
{
    if (PreferenceStore* store = StoreForWrite()) store->Save();
}

void PlayerPrefs::Bind(PreferenceStore* store)
{
    boundStore.store(store);
    // Rearms the report: after `Bind(nullptr)` the next write logs again.
    unboundWriteReported.store(false);
}

PreferenceStore* PlayerPrefs::Bound()
{
    return boundStore.load();
}

}  // namespace Engine
