/*
 * Carries out one application-wide command: std::visit picks the Visitor overload for the held
 * case, which builds the matching command record from the payload and executes it at once with the
 * caller's context. Item lists are handed on as they are, so an absent list reaches the record
 * still distinct from an empty one.
 */
#include "app/GlobalCommandRunner.h"

#include "app/commands/CopyItems.h"
#include "app/commands/MoveItems.h"
#include "app/commands/OpenFileInfo.h"
#include "app/commands/OpenFinderInfo.h"
#include "app/commands/OpenList.h"
#include "app/commands/OpenPaths.h"
#include "app/commands/RevealItems.h"
#include "app/commands/TrashItems.h"
#include "app/commands/WindowCommands.h"
#include "app/commands/WindowOpening.h"
#include "platform/Log.h"

namespace tavrin {

namespace GlobalCommandRunner {

namespace Case = GlobalCommandCase;

void run(const Case::Value& value, const CommandContext& context) {
    struct Visitor {
        // A reference is enough, since the visitor lives just for the visit call inside run.
        const CommandContext& context;

        void operator()(const Case::FileInfo& c) const {
            LOG_DEBUG("executing global command: file info. state=" + context.stateDescription());
            OpenFileInfo{c.items}.execute(context);
        }
        void operator()(const Case::FinderInfo& c) const { OpenFinderInfo{c.items}.execute(context); }
        void operator()(const Case::Open& c) const { OpenPaths{c.items, c.application}.execute(context); }
        void operator()(const Case::List& c) const { OpenList{c.items}.execute(context); }
        void operator()(const Case::Copy& c) const { CopyItems{c.items}.execute(context); }
        void operator()(const Case::Move& c) const { MoveItems{c.items}.execute(context); }
        void operator()(const Case::Rename& c) const { RenameItems{c.items}.execute(context); }
        void operator()(const Case::Reveal& c) const { RevealItems{c.items}.execute(context); }
        void operator()(const Case::Trash& c) const { TrashItems{c.items}.execute(context); }
        void operator()(const Case::ShowSearch&) const { ShowSearchWindow{}.execute(context); }
        void operator()(const Case::ShowPreferences&) const { ShowPreferencesWindow{}.execute(context); }
    };
    // Every alternative needs an overload above: a case added to Value without one fails to
    // compile here.
    std::visit(Visitor{context}, value);
}

}  // namespace GlobalCommandRunner

}  // namespace tavrin
