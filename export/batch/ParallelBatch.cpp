#include "export/batch/ParallelBatch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "export/png/DeflateStream.h"

namespace quillot {
namespace {

enum class FileState { Waiting, Written, Failed };

// What the threads share: the next file to take, and the outcome of each,
// released to the callbacks in file order.
class BatchLedger {
public:
    BatchLedger(const std::vector<std::string>& paths, const BatchOptions& options)
        : paths_(paths), options_(options), states_(paths.size(), FileState::Waiting) {}

    // A thread begins its share of the batch.
    void Join() {
        std::lock_guard<std::mutex> lock(mutex_);
        workers_.insert(std::this_thread::get_id());
    }

    // The next file to write, or false once all are taken or one failed.
    bool Take(size_t& index) {
        if (stop_.load()) return false;
        index = next_.fetch_add(1);
        return index < paths_.size();
    }

    void Finish(size_t index, const FileResult& outcome) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (outcome) {
            states_[index] = FileState::Written;
        } else {
            states_[index] = FileState::Failed;
            stop_.store(true);
            if (!failed_ || index < failedIndex_) {
                failed_ = true;
                failedIndex_ = index;
                failure_ = outcome;
            }
        }
        Release(false);
    }

    BatchResult Result() {
        std::lock_guard<std::mutex> lock(mutex_);
        Release(true);
        BatchResult result;
        result.written = told_;
        result.total = static_cast<int>(paths_.size());
        result.threads = static_cast<int>(workers_.size());
        if (failed_) {
            result.result = failure_;
            result.failedPath = paths_[failedIndex_];
        } else if (static_cast<size_t>(told_) < paths_.size()) {
            // No thread could even set up its writer.
            const auto unwritten = std::find(states_.begin(), states_.end(), FileState::Waiting);
            result.result = FileResult::FromErrno(ENOMEM);
            result.failedPath = paths_[static_cast<size_t>(unwritten - states_.begin())];
        }
        return result;
    }

private:
    // Tells the callbacks about every settled file up to the first that is
    // still being written (all of them once the threads have stopped).
    void Release(bool all) {
        for (; released_ < states_.size(); ++released_) {
            const FileState state = states_[released_];
            if (state == FileState::Waiting && !all) return;
            if (state != FileState::Written) continue;
            ++told_;
            if (options_.written) options_.written(paths_[released_]);
            if (options_.progress) options_.progress(told_, static_cast<int>(paths_.size()));
        }
    }

    const std::vector<std::string>& paths_;
    const BatchOptions& options_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<FileState> states_;
    std::set<std::thread::id> workers_;
    size_t released_ = 0;
    int told_ = 0;
    bool failed_ = false;
    size_t failedIndex_ = 0;
    FileResult failure_ = FileResult::Success();
};

// One thread's share of the batch. Out of memory is a failed file, not an
// exception escaping the thread.
void Work(BatchLedger& ledger, const std::function<BatchFileWriter()>& makeWriter) {
    // The PNG writer's buffers of this thread, freed however the work ends.
    struct ThreadBuffers {
        ~ThreadBuffers() { ReleaseThreadBuffers(); }
    } buffers;
    ledger.Join();
    BatchFileWriter write;
    try {
        write = makeWriter();
    } catch (const std::bad_alloc&) {
        return;  // the other threads write the files
    }
    for (size_t index; ledger.Take(index);) {
        FileResult outcome = FileResult::FromErrno(ENOMEM);
        try {
            outcome = write(index);
        } catch (const std::bad_alloc&) {
        }
        ledger.Finish(index, outcome);
    }
}

// The processors this process may run on, not those of the machine: a batch
// started under taskset or in a container limited to two CPUs runs two
// threads (as Windows counts them too).
int UsableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int BatchThreadCount(int jobs, size_t files) {
    if (jobs <= 0) jobs = UsableProcessors();
    return static_cast<int>(std::max<size_t>(1, std::min(static_cast<size_t>(jobs), files)));
}

BatchResult RunBatchFiles(const std::vector<std::string>& paths, const BatchOptions& options,
                          const std::function<BatchFileWriter()>& makeWriter) {
    BatchLedger ledger(paths, options);
    const int threads = BatchThreadCount(options.jobs, paths.size());
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(Work, std::ref(ledger), std::cref(makeWriter));
        } catch (const std::system_error&) {
            break;  // fewer threads do the same work
        }
    }
    Work(ledger, makeWriter);  // this thread is a worker too
    for (std::thread& helper : helpers) helper.join();
    return ledger.Result();
}

}  // namespace quillot
