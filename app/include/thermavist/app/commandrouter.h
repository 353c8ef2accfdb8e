#pragma once

// Routing of commands: the active view first, then its document, the main
// window and the application object. The first that handles a command runs
// it and says whether it is enabled and checked; a command nobody handles is
// shown disabled.

#include <QHash>

#include <functional>
#include <initializer_list>
#include <vector>

namespace tv::app {

struct CommandState {
    bool enabled = false;
    bool checked = false;
    bool removed = false; // the item is taken out of the menu when it is updated
    QString text;         // shown instead of the menu's text when not empty
    friend bool operator==(const CommandState &, const CommandState &) = default;
};

// Something commands can be routed to.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Whether this target handles the command; if so, fills `state`.
    virtual bool updateCommand(int id, CommandState &state) const = 0;
    // Runs a command this target handles.
    virtual void runCommand(int id) = 0;
};

// A target made of handler functions, one per command or per run of commands.
class CommandHandlers : public CommandTarget {
public:
    using Run = std::function<void(int id)>;
    // Fills the state; the default leaves the command enabled and unchecked.
    using Update = std::function<void(int id, CommandState &state)>;

    void on(int id, Run run, Update update = {});
    void onRange(int first, int last, const Run &run, const Update &update = {});
    // Handles the update only: the command is shown in the state given but
    // running it does nothing here (for items removed or always disabled).
    void updateOnly(int id, Update update);

    bool updateCommand(int id, CommandState &state) const override;
    void runCommand(int id) override;
    bool handles(int id) const { return m_handlers.contains(id); }

private:
    struct Handler {
        Run run;
        Update update;
    };
    QHash<int, Handler> m_handlers;
};

class CommandRouter {
public:
    // From the most specific target to the most general; null entries are skipped.
    void setChain(std::initializer_list<CommandTarget *> chain);
    // The chain asked for afresh on every use, for targets that come and go
    // (the active view changes and windows close between two uses).
    using ChainProvider = std::function<std::vector<CommandTarget *>()>;
    void setChainProvider(ChainProvider provider) { m_provider = std::move(provider); }
    CommandState state(int id) const;
    // Runs the command at the first target that handles it, if it is enabled
    // there; false when nothing ran.
    bool run(int id);
    // The target a command would reach; nullptr for none.
    CommandTarget *owner(int id) const;

private:
    std::vector<CommandTarget *> chain() const;

    std::vector<CommandTarget *> m_chain;
    ChainProvider m_provider;
};

} // namespace tv::app
