// The handheld's hardware paths over the simulated board: an FPGA image load
// (1,353,728 bits, three GPIO writes each) and a read of 13 framer registers
// through the DSP mailbox, as the per-second status does.
#include "CDspMailbox.h"
#include "CFpgaLoader.h"
#include "CRegisterMaps.h"
#include "fresh_hardware.h"

#include <benchmark/benchmark.h>

namespace {

void FpgaImageLoad(benchmark::State& state)
{
    FreshHardware hw(0);
    hw.board().setTraceLimit(1000);
    CFpgaLoader& loader = CFpgaLoader::GetInstance();
    int image = 0;
    for (auto _ : state) {
        const int result = loader.Load(image);
        if (result != 1)
            state.SkipWithError("the image did not load");
        image = (image + 1) % 5;
    }
}
BENCHMARK(FpgaImageLoad)->Unit(benchmark::kMillisecond);

void ThirteenRegisterRead(benchmark::State& state)
{
    FreshHardware hw(0);
    hw.board().setTraceLimit(1000);
    CE1FramerRegs& regs = CE1FramerRegs::GetInstance();
    std::uint8_t values[13] = {};
    for (auto _ : state) {
        CRegReadRequest request(1);
        regs.ReadReg17(request, &values[0]);
        regs.ReadReg22(request, &values[1]);
        regs.ReadReg24(request, &values[2]);
        regs.ReadReg26(request, &values[3]);
        regs.ReadReg48(request, &values[4]);
        regs.ReadReg66(request, &values[5]);
        regs.ReadReg67(request, &values[6]);
        regs.ReadReg68(request, &values[7]);
        regs.ReadReg69(request, &values[8]);
        regs.ReadReg70(request, &values[9]);
        regs.ReadReg71(request, &values[10]);
        regs.ReadReg72(request, &values[11]);
        regs.ReadReg73(request, &values[12]);
    }
    benchmark::DoNotOptimize(values);
}
BENCHMARK(ThirteenRegisterRead)->Unit(benchmark::kMicrosecond);

} // namespace
