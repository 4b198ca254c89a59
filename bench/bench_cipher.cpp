// The string cipher of remembered passwords: one encipherment and one decipherment of a
// password of typical length. The key derivation's 100,000 rounds dominate both.

#include "core/Cipher.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kPassPhrase = "a-login-pass-phrase-of-34-letters!";
const std::string kPassword = "Winter-Garden-2024";

void BM_EncryptString(benchmark::State& AState) {
    for (auto _ : AState)
        benchmark::DoNotOptimize(vardell::EncryptString(kPassword, kPassPhrase));
}
BENCHMARK(BM_EncryptString)->Unit(benchmark::kMillisecond);

void BM_DecryptString(benchmark::State& AState) {
    const std::string enciphered = vardell::EncryptString(kPassword, kPassPhrase);
    for (auto _ : AState)
        benchmark::DoNotOptimize(vardell::DecryptString(enciphered, kPassPhrase));
}
BENCHMARK(BM_DecryptString)->Unit(benchmark::kMillisecond);

} // namespace
