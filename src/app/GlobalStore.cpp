/*
 * Builds the global store once, on first use, and never destroys it.
 */
#include "app/GlobalStore.h"

namespace tavrin {

namespace GlobalStore {

Store<GlobalState>& shared() {
    static Store<GlobalState>* store = new Store<GlobalState>(GlobalState{});
    return *store;
}

}  // namespace GlobalStore

}  // namespace tavrin
