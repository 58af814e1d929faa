// placing.h: where the pictures the rules read stand, placed at the end of every step.
//
// placePictures writes targetRect, ballRect, bottomGoalRect, topGoalRect and,
// while matchOver is set, playButtonRect, from the ball, the target marker
// and the measured sizes; the click rule, the ball and both teams read them
// on the next pass, and gfx draws the pictures there. stepMatch calls it last.
#pragma once

void placePictures();
