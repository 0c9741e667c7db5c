// Runs any bytes as the cases of a batch on one thread: no crash, no hang, whatever the cases hold.
#include "BatchStage.h"

// Bytes: see BatchInput. The same run with workers, compared with this one,
// is the target batch_threads: it costs several times this run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Stage stage;
    BatchInput run;
    if (!ReadBatchInput(data, size, run))
        return 0;
    Observe(stage, run, 1, false);
    return 0;
}
