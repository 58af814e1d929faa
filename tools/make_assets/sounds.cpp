// sounds.cpp: synthesises the kick and the referee's whistles as 22050 Hz 16-bit stereo WAV files.
#include "sounds.h"

#include "byte_output.h"
#include "noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr int channels = 2;
constexpr double peakLevel = 0.7071; // -3 dBFS, headroom so nothing clips
constexpr double pi = 3.14159265358979323846;

using Signal = std::vector<double>;

int sampleCount(double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); }

// Rises over attack seconds, falls over release seconds, so no blast starts or ends with a click.
double envelope(double t, double length, double attack, double release)
{
    double rise = std::min(1.0, t / attack);
    double fall = std::clamp((length - t) / release, 0.0, 1.0);
    return rise * fall;
}

// A first-order low-pass: smooths white noise into a softer hiss or thud.
double lowPass(double input, double& memory, double cutoff)
{
    double k = 1.0 - std::exp(-2.0 * pi * cutoff / sampleRate);
    memory += k * (input - memory);
    return memory;
}

Signal kick()
{
    constexpr double length = 0.16;
    Signal signal(sampleCount(length));
    NoiseSource noise{0x6b69636bULL};
    double phase = 0, slapMemory = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // The boot's thump: a low tone whose pitch falls fast, as a struck ball's does.
        double frequency = 55.0 + 120.0 * std::exp(-t / 0.018);
        phase += 2.0 * pi * frequency / sampleRate;
        double thump = std::sin(phase) * std::exp(-t / 0.045);
        // The leather's slap: a short burst of dulled noise at the moment of contact.
        double slap = lowPass(nextNoise(noise), slapMemory, 2500.0) * std::exp(-t / 0.007);
        signal[i] = (thump + 1.6 * slap) * envelope(t, length, 0.001, 0.02);
    }
    return signal;
}

// One blast of a pea whistle: a shrill tone that the rattling pea warbles
// about 28 times a second, with a little breath noise under it.
void addBlast(Signal& signal, double start, double length, uint64_t seed)
{
    NoiseSource noise{seed};
    double phase = 0, breathMemory = 0;
    int first = sampleCount(start);
    for (int i = 0; i < sampleCount(length) && first + i < static_cast<int>(signal.size()); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double warble = std::sin(2.0 * pi * 28.0 * t);
        double frequency = 3050.0 + 140.0 * warble - 60.0 * t / length;
        phase += 2.0 * pi * frequency / sampleRate;
        double tone = std::sin(phase) + 0.18 * std::sin(2.0 * phase) + 0.05 * std::sin(3.0 * phase);
        double hiss = nextNoise(noise);
        double breath = hiss - lowPass(hiss, breathMemory, 1500.0);
        double trill = 0.7 + 0.3 * warble;
        signal[first + i] += (tone * trill + 0.12 * breath) * envelope(t, length, 0.015, 0.05);
    }
}

Signal whistle()
{
    Signal signal(sampleCount(0.62));
    addBlast(signal, 0.0, 0.62, 0x7069746fULL);
    return signal;
}

// Two short blasts and a long one: the end of the match.
Signal finalWhistle()
{
    Signal signal(sampleCount(2.55));
    addBlast(signal, 0.0, 0.32, 0x66696e31ULL);
    addBlast(signal, 0.50, 0.32, 0x66696e32ULL);
    addBlast(signal, 1.00, 1.55, 0x66696e33ULL);
    return signal;
}

void normalise(Signal& signal)
{
    double peak = 0;
    for (double s : signal)
        peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        for (double& s : signal)
            s *= peakLevel / peak;
    }
}

Bytes wavFile(const Signal& signal)
{
    uint32_t dataSize = static_cast<uint32_t>(signal.size() * channels * 2);
    Bytes bytes;
    appendText(bytes, "RIFF");
    appendU32(bytes, 36 + dataSize);
    appendText(bytes, "WAVEfmt ");
    appendU32(bytes, 16);
    appendU16(bytes, 1); // PCM
    appendU16(bytes, channels);
    appendU32(bytes, sampleRate);
    appendU32(bytes, sampleRate * channels * 2);
    appendU16(bytes, channels * 2);
    appendU16(bytes, 16);
    appendText(bytes, "data");
    appendU32(bytes, dataSize);
    for (double s : signal) {
        auto sample = static_cast<int16_t>(std::lround(s * 32767.0));
        for (int c = 0; c < channels; ++c)
            appendU16(bytes, static_cast<uint16_t>(sample));
    }
    return bytes;
}

void writeSound(const std::string& path, Signal signal)
{
    normalise(signal);
    writeFileBytes(path, wavFile(signal));
}

} // namespace

void writeSounds(const std::string& dataFolder)
{
    writeSound(dataFolder + "/chute", kick());
    writeSound(dataFolder + "/pito", whistle());
    writeSound(dataFolder + "/final", finalWhistle());
}
