#pragma once
// Resumable routines as an explicit list of steps (portable to every toolchain we build with,
// including ones without <coroutine>). Each step returns what to wait for before the next one.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// An asynchronous service operation that completes later, on the main thread.
class Pending {
  public:
    virtual ~Pending() = default;
    bool done() const { return finished_; }

  protected:
    void MarkDone() { finished_ = true; }

  private:
    bool finished_ = false;
};

// An operation completing with an error code (0 = no error) and, on success, a result.
template <class T>
class PendingResult : public Pending {
  public:
    void Complete(int errorCode, std::optional<T> result = std::nullopt) {
        error_ = errorCode;
        result_ = std::move(result);
        MarkDone();
    }
    int error() const { return error_; }
    const std::optional<T>& result() const { return result_; }

  private:
    int error_ = 0;
    std::optional<T> result_;
};

class Wait {
  public:
    enum class Kind { NextFrame, Seconds, Operation, Done };
    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    // Resumes in the routine phase of the first frame whose game time is at least `s` seconds
    // after the step returned.
    static Wait Seconds(double s) {
        Wait w(Kind::Seconds);
        w.seconds_ = s;
        return w;
    }
    static Wait For(std::shared_ptr<const Pending> op) {
        Wait w(Kind::Operation);
        w.op_ = std::move(op);
        return w;
    }
    // Ends the routine; later steps do not run.
    static Wait Done() { return Wait(Kind::Done); }

    Kind kind() const { return kind_; }
    double seconds() const { return seconds_; }
    const std::shared_ptr<const Pending>& operation() const { return op_; }

  private:
    explicit Wait(Kind k) : kind_(k) {}
    Kind kind_;
    double seconds_ = 0.0;
    std::shared_ptr<const Pending> op_;
};

class Routine {
  public:
    using Step = std::function<Wait()>;
    Routine& Then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::vector<Step> steps_;
};

}  // namespace engine
