#include "synth/shapes.h"

#include "app/session.h"

void MakeSine(Session&) {}
void MakeSquare(Session&) {}
void MakeSaw(Session&) {}
void MakeTriangle(Session&) {}
void MakeExponential(Session&) {}
void MakeDampedSine(Session&) {}
