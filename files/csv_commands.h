#pragma once

struct Session;

// File / Import CSV: picks a *.csv file, asks the "Import CSV" form (the
// columns, the point count, a decimal comma) and makes the waveform from it
// as zep-cli import does: the volts resampled evenly in time, the sampling
// frequency from the time column. A refusal names the file and why, and
// leaves the waveform as it was.
void ImportCsvFile(Session& session);

// File / Export CSV: asks for a path (the waveform's name with .csv) and
// writes "time,volts" and a line a point, as zep-cli export does.
void ExportCsvFile(Session& session);

// File / Export Image: asks for a path (the waveform's name with .png) and
// writes the plot as the window shows it, with its time axis and sampling
// frequency, as SVG when the name ends in .svg, else as PNG, as zep-cli
// plot does.
void ExportPlotImage(Session& session);
