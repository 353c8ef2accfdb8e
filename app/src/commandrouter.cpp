/*
 * Routes numbered commands along a chain of targets: the first target whose updateCommand accepts
 * an id owns it, supplies its state and alone may run it. CommandHandlers answers those two calls
 * from a map of per-id run and update callbacks, and reports a command with no run callback as
 * disabled. The chain comes from the provider when one is set, otherwise from the list given to
 * setChain, with null entries dropped either way.
 */
#include "thermavist/app/commandrouter.h"

namespace tv::app {

void CommandHandlers::on(int id, Run run, Update update)
{
    m_handlers.insert(id, {std::move(run), std::move(update)});
}

void CommandHandlers::onRange(int first, int last, const Run &run, const Update &update)
{
    for (int id = first; id <= last; ++id)
        on(id, run, update);
}

void CommandHandlers::updateOnly(int id, Update update)
{
    on(id, {}, std::move(update));
}

bool CommandHandlers::updateCommand(int id, CommandState &state) const
{
    const auto it = m_handlers.constFind(id);
    if (it == m_handlers.constEnd())
        return false;
    // Resetting first keeps values from an earlier target or call from leaking; the update
    // callback may then override the enabled flag derived from run.
    state = CommandState{};
    state.enabled = static_cast<bool>(it->run);
    if (it->update)
        it->update(id, state);
    return true;
}

void CommandHandlers::runCommand(int id)
{
    const auto it = m_handlers.constFind(id);
    if (it != m_handlers.constEnd() && it->run)
        it->run(id);
}

void CommandRouter::setChain(std::initializer_list<CommandTarget *> chain)
{
    m_chain.clear();
    for (CommandTarget *target : chain)
        if (target)
            m_chain.push_back(target);
}

std::vector<CommandTarget *> CommandRouter::chain() const
{
    if (!m_provider)
        return m_chain;
    std::vector<CommandTarget *> targets = m_provider();
    std::erase(targets, nullptr);
    return targets;
}

CommandTarget *CommandRouter::owner(int id) const
{
    CommandState ignored;
    for (CommandTarget *target : chain())
        if (target->updateCommand(id, ignored))
            return target;
    return nullptr;
}

CommandState CommandRouter::state(int id) const
{
    CommandState state;
    for (CommandTarget *target : chain())
        if (target->updateCommand(id, state))
            return state;
    return CommandState{};
}

bool CommandRouter::run(int id)
{
    for (CommandTarget *target : chain()) {
        CommandState state;
        if (!target->updateCommand(id, state))
            continue;
        // The owner decides alone: a disabled or removed command is refused here rather than
        // offered to later targets.
        if (!state.enabled || state.removed)
            return false;
        target->runCommand(id);
        return true;
    }
    return false;
}

} // namespace tv::app
