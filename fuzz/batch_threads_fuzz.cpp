// Runs any bytes as the cases of a batch, on one thread and with workers: the files, boxes and notifications agree.
#include "BatchStage.h"

// Bytes: see BatchInput; the corpus is the batch target's.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Stage stage;
    BatchInput run;
    if (!ReadBatchInput(data, size, run))
        return 0;
    const std::string alone = Observe(stage, run, 1, true);
    const std::string ahead = Observe(stage, run, 4, true);
    if (alone != ahead)
        std::abort();
    return 0;
}
