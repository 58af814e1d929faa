// layout.h: where the game puts the pitch and the goals, so the markings drawn here line up with them.
#pragma once

// The pitch picture fills the window and is drawn at its top-left corner.
constexpr int pitchWidth = 600;
constexpr int pitchHeight = 670;
constexpr double pitchCentreX = pitchWidth / 2.0;
constexpr double pitchCentreY = pitchHeight / 2.0;

// Both goal pictures are centred across the pitch, 5 pixels inside its top and bottom edges.
constexpr int goalWidth = 160;
constexpr int goalHeight = 60;
constexpr int goalLeft = pitchWidth / 2 - goalWidth / 2;
constexpr int topGoalTop = 5;
constexpr int bottomGoalTop = pitchHeight - goalHeight - 5;

// White lines are two pixels wide. The goal line runs where a ball that touches
// it counts as a goal, 44 rows into the top goal picture; the bottom half of the
// pitch mirrors the top half.
constexpr double lineWidth = 2.0;
constexpr double goalLineInGoal = 44.0;
constexpr double topGoalLine = topGoalTop + goalLineInGoal;
constexpr double bottomGoalLine = pitchHeight - topGoalLine - lineWidth;
constexpr double sideLine = 8.0;

// The posts stand this far in from the goal picture's sides.
constexpr double postInset = 9.0;
