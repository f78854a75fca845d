#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "model/waveform.h"

// What the editor refused, with its own message (the text zep-cli prints
// after "zep-cli: ").
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// From now on the refusals of every run below are thrown as Refusal instead
// of ending the program.
void ThrowRefusals();

// A value typed into one of the editor's fields, and how the caller named it
// (for messages: "points=5").
struct Typed {
  std::string name;
  std::string text;
};

// The waveforms the Waveforms menu makes, run as zep-cli make runs them.
enum class Shape { Sine, Square, Saw, Triangle, Exponential, DampedSine };
// values: points, then periods (not for the exponential), vpp, then b (the
// exponential and the damped sine).
Waveform MakeShape(Shape shape, const std::vector<Typed>& values);
Waveform MakePulseTrain(const Typed& points, const Typed& vpp, const std::vector<Typed>& transitions);
// The Formula form over a new waveform: scaled to vpp, or as computed.
Waveform MakeFormula(const std::string& expression, const Typed& points, const std::optional<Typed>& vpp);

// One editing switch of zep-cli (its name and value, as for `zep-cli edit
// --name value`) applied to the waveform; source names it in messages.
void Edit(Waveform& waveform, const std::string& name, const std::string& value, const std::string& source);

// File / Open and File / Save.
Waveform Load(const std::string& path);
void Save(const Waveform& waveform, const std::string& path);

// The CSV import and export of zep-cli import and export.
struct CsvImport {
  int timeColumn = 0;
  int valueColumn = 0;
  bool decimalComma = false;
  bool clip = false;
  std::optional<Typed> points;
};
Waveform ImportCsvFile(const std::string& path, const CsvImport& options);
void ExportCsvFile(const Waveform& waveform, const std::string& path);

// The waveform with these points, as File / Open takes them from a file
// holding its settings and these points: refused with the editor's message
// when the file would be.
Waveform WithPoints(const Waveform& waveform, const float* points, std::size_t count);
