#pragma once

// How the editor's prompts that zep-cli answers begin, to tell them apart.
namespace prompt {

inline constexpr char Points[] = "Enter the number of points in the waveform.";
inline constexpr char Periods[] = "Enter the number of periods in the waveform.";
inline constexpr char DampedPeriods[] = "Enter the number of sine periods in.";
inline constexpr char Amplitude[] = "Enter the Peak-to-Peak amplitude in Volts.";
// Both shapes' b prompts, and the Exp operand's of the waveform math.
inline constexpr char B[] = "Enter the value of b in the equation";
inline constexpr char Transitions[] = "Enter the number of transitions in";
inline constexpr char FirstTransition[] = "Enter the location of the first transition.";
// Followed by the transition's number, as the editor formats it.
inline constexpr char LaterTransition[] = "Enter the location of transition\nnumber: %-5d";
inline constexpr char SegmentStart[] = "Enter the starting point of the";
inline constexpr char SegmentLength[] = "Enter length of segment in";
inline constexpr char SegmentLevel[] = "Enter the DC value of the segment.";
inline constexpr char SampleRate[] = "Enter the sample frequency in Hertz.";
inline constexpr char SavePath[] = "Enter Filename to be saved:";
inline constexpr char FilePattern[] = "Enter Path/File Specification:";
inline constexpr char ImagePath[] = "Enter Filename of the image (.png or .svg):";

}  // namespace prompt
