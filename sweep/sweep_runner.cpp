/*
 * Spreads a sweep's columns over worker threads and gathers what they made. The workers share one
 * SweepWork: independent runs claim column indices from an atomic counter and fill one slot each,
 * while a continued sweep fills the slots together after its last column. The calling thread
 * sleeps in wait until the work is marked over, and takes the outcome only after the workers are
 * joined.
 */
#include "sweep/sweep_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "base/run_error.h"
#include "real/extended_precision.h"

namespace vp {
namespace {

// What the workers share: the next column to take and how many are done.
class SweepWork {
 public:
  SweepWork(const SweepSettings& settings, const Requests& requests)
      : settings_(settings),
        requests_(requests),
        total_(sweep_column_count(settings)),
        columns_(static_cast<std::size_t>(total_)) {}

  void run_independent() {
    // next_++ gives each index to one worker, so no two write the same slot and columns_, whose
    // size never changes meanwhile, needs no lock.
    for (std::int32_t index = next_++; index < total_; index = next_++) {
      try {
        columns_[static_cast<std::size_t>(index)] = independent_column(settings_, index, requests_);
      } catch (const RunError& error) {
        // The failed run's slot stays empty, but the column still counts as done below; otherwise
        // done_ would never reach total_ and wait would not return.
        fail(sweep_amplitude(settings_, index), error.code());
      } catch (const SweepStopped&) {
        stop();
        return;
      }
      column_done();
    }
  }

  // A failure ends the sweep there: the state it would carry on from is lost.
  void run_continued() {
    try {
      std::vector<SweepColumn> columns =
          continued_sweep(settings_, requests_, [this](const SweepColumn&) { column_done(); });
      // The last column_done has already set over_, so wait may return before this move; joining
      // the workers is what puts it ahead of outcome.
      std::move(columns.begin(), columns.end(), columns_.begin());
    } catch (const RunError& error) {
      // Columns are made in order, so the count done is the failing column's index: after columns
      // 0 to 4, it is 5.
      fail(column_amplitude(settings_, done_count()), error.code());
      finish();
    } catch (const SweepStopped&) {
      stop();
    }
  }

  void wait(const std::function<void(std::int64_t)>& progress) {
    std::unique_lock lock(mutex_);
    while (!over_) {
      changed_.wait_for(lock, std::chrono::milliseconds(250));
      const std::int64_t done = done_;
      // Unlocked, so that a slow progress callback does not hold up workers in column_done.
      lock.unlock();
      progress(done);
      lock.lock();
    }
  }

  SweepOutcome outcome() && {
    // No angles means the slot was never filled; erasing such slots keeps the others in sweep
    // order.
    std::erase_if(columns_, [](const SweepColumn& column) { return column.angles.empty(); });
    std::sort(failures_.begin(), failures_.end(),
              [](const SweepFailure& a, const SweepFailure& b) { return a.A < b.A; });
    return {std::move(columns_), std::move(failures_), stopped_};
  }

 private:
  void column_done() {
    {
      const std::lock_guard lock(mutex_);
      ++done_;
      over_ = over_ || done_ == total_;
    }
    changed_.notify_one();
  }

  // The count stays as it is, so that a stopped or failed sweep's progress
  // shows where it ended.
  void finish() {
    {
      const std::lock_guard lock(mutex_);
      over_ = true;
    }
    changed_.notify_one();
  }

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    finish();
  }

  std::int32_t done_count() {
    const std::lock_guard lock(mutex_);
    return done_;
  }

  void fail(double A, ErrorCode code) {
    const std::lock_guard lock(mutex_);
    failures_.push_back({A, code});
  }

  const SweepSettings& settings_;
  const Requests& requests_;
  // Must stay declared before columns_, whose size is initialised from it.
  const std::int32_t total_;
  std::vector<SweepColumn> columns_;
  std::atomic<std::int32_t> next_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::int32_t done_ = 0;
  bool over_ = false;  // every column done, or the sweep stopped or failed
  std::vector<SweepFailure> failures_;
  bool stopped_ = false;
};

}  // namespace

std::jthread start_thread(std::function<void()> work) {
  return std::jthread(std::move(work));
}

SweepOutcome run_sweep(const SweepSettings& settings, unsigned threads, const Requests& requests,
                       const std::function<void(std::int64_t done)>& progress,
                       const std::function<void(const ThreadShortage&)>& short_of_threads,
                       const ThreadStarter& start) {
  SweepWork work(settings, requests);
  unsigned started = 0;
  {
    // The jthreads join at the end of this block, before work is moved from.
    std::vector<std::jthread> workers;
    // Each A of a continued sweep needs the one before: one thread does them all.
    const unsigned wanted = settings.continued ? 1 : std::max(threads, 1u);
    std::function<void()> body = [&work, continued = settings.continued] {
      use_extended_precision();
      if (continued) {
        work.run_continued();
      } else {
        work.run_independent();
      }
    };
    try {
      while (workers.size() < wanted) workers.push_back(start(body));
    } catch (const std::system_error& refusal) {
      if (short_of_threads)
        short_of_threads({static_cast<unsigned>(workers.size()), refusal.code().message()});
    }
    started = static_cast<unsigned>(workers.size());
    // With no worker, nothing would ever set over_ and wait would loop for ever.
    if (started > 0) work.wait(progress);
  }
  SweepOutcome outcome = std::move(work).outcome();
  outcome.threads = started;
  return outcome;
}

}  // namespace vp
