// render.h: composition of one whole frame from the match, and showing it.
//
// Draws, in order: pitch, clock, score, target marker, Yellow then Red
// players, ball, bottom goal, top goal, intro, results overlay; an absent
// picture is skipped. It alone places the goal, ball, marker and play-button
// rectangles (16-bit x and y), and ends by handing the screen to platformShowFrame.
#pragma once

void renderFrame();
