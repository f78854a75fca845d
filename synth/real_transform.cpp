#include "synth/real_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <deque>
#include <memory>

namespace {

// Lengths kept: what the editor uses at once (a record, a resample's two
// lengths, the spectrum's) and a few more.
constexpr std::size_t kKept = 8;

}  // namespace

RealTransform& RealTransform::OfLength(int n) {
  static std::deque<std::unique_ptr<RealTransform>> kept;
  const auto found = std::find_if(kept.begin(), kept.end(), [n](const auto& t) { return t->n_ == n; });
  if (found != kept.end()) return **found;
  if (kept.size() == kKept) kept.pop_front();
  kept.push_back(std::unique_ptr<RealTransform>(new RealTransform(n)));
  return *kept.back();
}

RealTransform::RealTransform(int n)
    : n_(n),
      values_(fftw_alloc_real(static_cast<std::size_t>(n))),
      lines_(fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1))) {
  auto* lines = static_cast<fftw_complex*>(lines_);
  // Estimated plans: measuring them would take a second or more at 16300.
  forward_ = fftw_plan_dft_r2c_1d(n, values_, lines, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
  backward_ = fftw_plan_dft_c2r_1d(n, lines, values_, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
}

RealTransform::~RealTransform() {
  fftw_destroy_plan(static_cast<fftw_plan>(forward_));
  fftw_destroy_plan(static_cast<fftw_plan>(backward_));
  fftw_free(values_);
  fftw_free(lines_);
}

std::span<double> RealTransform::Values() { return {values_, static_cast<std::size_t>(n_)}; }

std::span<std::complex<double>> RealTransform::Lines() {
  // fftw_complex is laid out as std::complex<double>.
  return {reinterpret_cast<std::complex<double>*>(lines_), static_cast<std::size_t>(n_ / 2 + 1)};
}

void RealTransform::Forward() { fftw_execute(static_cast<fftw_plan>(forward_)); }
void RealTransform::Backward() { fftw_execute(static_cast<fftw_plan>(backward_)); }
