#pragma once

#include <QRgb>
#include <QVector>

// The standard 16-colour palette the canvas indices refer to.
const QVector<QRgb>& VgaPalette();
