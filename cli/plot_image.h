#pragma once

// The entry point of the plot module (libzep-cli-plot.so), the only part of
// zep-cli that loads Qt: draws the editor's plot of the waveform file at
// wave (width x height pixels) and writes it as File / Export Image does to
// output: SVG for a name ending in .svg, else PNG ("-": standard output). Returns 0; a refusal ends the program as CliRun does.
extern "C" int ZepCliDrawPlot(const char* wave, const char* output, int width, int height, bool quiet);

// The spectrum pane of the waveform file at wave, as zep-cli spectrum
// computes it (played: as played; window: a SpectrumWindow), written as
// PNG to output, 1000 x 400 pixels; with json the readouts are printed too.
// Returns 0; a refusal ends the program as CliRun does.
extern "C" int ZepCliDrawSpectrum(const char* wave, const char* output, bool played, int window, bool json, bool quiet);

// The module's file name, found beside zep-cli or in the library directory
// it is installed with.
inline constexpr const char* kPlotModule = "libzep-cli-plot.so";
