#pragma once
// Writes the files of a batch on several threads. Each thread gets a file
// writer of its own (typically over a private model, which is not safe to
// share); files are handed out in order, and the callbacks hear of them in
// order, so what a batch reports does not depend on the thread count.

#include <functional>
#include <string>
#include <vector>

#include "export/batch/BatchExport.h"
#include "export/batch/Exports.h"

namespace quillot {

// Writes file `index` of the batch.
using BatchFileWriter = std::function<FileResult(size_t index)>;

// The thread count for `jobs` (0 or less: one per core) and `files` files.
int BatchThreadCount(int jobs, size_t files);

// Calls makeWriter() once per thread (on that thread) and writes every file
// of `paths` with the writers, stopping at the first failure.
BatchResult RunBatchFiles(const std::vector<std::string>& paths, const BatchOptions& options,
                          const std::function<BatchFileWriter()>& makeWriter);

}  // namespace quillot
