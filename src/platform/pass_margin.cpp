// pass_margin.cpp: the margin before a deadline, learned from recent pass times.
#include "platform/pass_margin.h"

#include "platform/frame_pacer.h"

#include <algorithm>

namespace {

// The 99th percentile: of five seconds of passes, the three slowest are outliers.
int64_t highPercentile(const PassMargin& margin)
{
    int64_t sorted[passMarginWindow];
    std::copy_n(margin.passNs, margin.count, sorted);
    const size_t rank = (margin.count * 99 + 99) / 100 - 1;
    std::nth_element(sorted, sorted + rank, sorted + margin.count);
    return sorted[rank];
}

} // namespace

void notePassTime(PassMargin& margin, int64_t passNs)
{
    margin.passNs[margin.next] = passNs;
    margin.next = (margin.next + 1) % passMarginWindow;
    margin.count = std::min(margin.count + 1, passMarginWindow);
}

int64_t passMarginNs(const PassMargin& margin)
{
    if (margin.count == 0)
        return passMarginStartNs;
    // A quarter more than the percentile: pass times spread, and a pass that
    // misses shows its frame off the grid.
    const int64_t learned = highPercentile(margin) * 5 / 4;
    return std::clamp(learned, passMarginFloorNs, frameNs);
}
