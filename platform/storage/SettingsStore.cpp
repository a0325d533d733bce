#include "platform/storage/SettingsStore.h"

#include "platform/storage/MemorySettingsStore.h"

namespace qv {

namespace {

// Never destroyed: a store destroyed at exit could log after the log itself is gone, and nothing
// is written at exit anyway.
std::unique_ptr<SettingsStore>& CurrentStore() {
    static auto* store = new std::unique_ptr<SettingsStore>(std::make_unique<MemorySettingsStore>());
    return *store;
}

}  // namespace

SettingsStore& Settings() { return *CurrentStore(); }

void SetSettingsStore(std::unique_ptr<SettingsStore> store) {
    if (!store) store = std::make_unique<MemorySettingsStore>();
    CurrentStore() = std::move(store);
}

}  // namespace qv
