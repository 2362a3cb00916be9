#pragma once
// The Fichier commands that save the game in progress and resume a saved game, through the file
// dialog.
class EcranPrincipal;

// Saves the game in progress (nothing when there is none): the pending charge first, then the
// file dialog, or the lost game when the charge leaves no points.
void EnregistrerPartieEnCours(EcranPrincipal& f);
// Resumes a saved game through the file dialog, after the abandon question.
void LirePartieEnregistrée(EcranPrincipal& f);
