#pragma once

#include <pybind11/pybind11.h>

#include "model/waveform.h"

// The generator classes and functions of the _zep extension.
void BindGenerator(pybind11::module_& m);

// The waveform a zep.Waveform holds.
const Waveform& WaveformOf(const pybind11::handle& waveform);
