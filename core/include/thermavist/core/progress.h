#pragma once

// How a long operation (an export, a report, a conversion, opening many
// files) shows its progress and learns that the user wants it to stop. The
// desktop program shows it in the status bar with a Cancel button; the
// command-line tool and tests pass NoProgress.

#include <QString>

#include <cstdint>

namespace tv::core {

class Progress {
public:
    virtual ~Progress() = default;
    // Starts a run of `total` steps; `cancellable` when the operation can stop
    // cleanly between steps.
    virtual void begin(const QString &text, std::int64_t total, bool cancellable) = 0;
    // `done` steps are finished; false once the user asked to stop.
    virtual bool advance(std::int64_t done) = 0;
    virtual void end() = 0;
};

class NoProgress : public Progress {
public:
    void begin(const QString &, std::int64_t, bool) override {}
    bool advance(std::int64_t) override { return true; }
    void end() override {}
};

// Begins in the constructor and ends in the destructor, so that an operation
// leaving early still clears the status bar.
class ProgressRun {
public:
    ProgressRun(Progress &progress, const QString &text, std::int64_t total, bool cancellable)
        : m_progress(progress)
    {
        m_progress.begin(text, total, cancellable);
    }
    ~ProgressRun() { m_progress.end(); }
    ProgressRun(const ProgressRun &) = delete;
    ProgressRun &operator=(const ProgressRun &) = delete;
    bool advance(std::int64_t done) { return m_progress.advance(done); }

private:
    Progress &m_progress;
};

} // namespace tv::core
