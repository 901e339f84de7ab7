// Figures of the whole game, played off screen against the local server with the software renderer. Each run starts
// the game afresh, so each needs a process of its own; it prints its figures beside their limits and answers whether
// all of them were met.
#pragma once

// The main page and a busy battle: the game's own work in a frame, and a whole frame against the same draws made
// directly with SDL.
bool MeasureFrames();
// Each room's page and each box, opened a first time and then again, once its pictures are loaded.
bool MeasurePages();
// The main page left alone: the drawing's share of a core, and the share of the frame's pixels that it makes.
bool MeasureIdle();
// A frame of scrolling the pet grid with 1,000 cards, against one with 20.
bool MeasurePetList();
// The resident memory at the main page, and after every page has been opened once.
bool MeasureMemory();
