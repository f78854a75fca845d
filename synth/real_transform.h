#pragma once

#include <complex>
#include <span>

// FFTW's transforms of a real record of one length and back, planned once
// for that length and kept, since planning costs more than a transform of
// 16300 points. The program is single-threaded, as FFTW's planner needs.
class RealTransform {
 public:
  // The transform for records of n points (n >= 1); the few lengths last
  // used are kept.
  static RealTransform& OfLength(int n);

  int Length() const { return n_; }
  // The record, n values, and its lines 0 .. n/2.
  std::span<double> Values();
  std::span<std::complex<double>> Lines();
  // Values to lines (unnormalised DFT), and lines to values (n times the
  // inverse DFT); each overwrites what it reads.
  void Forward();
  void Backward();

  ~RealTransform();
  RealTransform(const RealTransform&) = delete;
  RealTransform& operator=(const RealTransform&) = delete;

 private:
  explicit RealTransform(int n);

  int n_;
  double* values_;
  void* lines_;  // fftw_complex[n/2 + 1]
  void* forward_;
  void* backward_;
};
