"""torvane.pts: 4-byte records (layer byte, X int16 little-endian, object byte).

Header (X 0, object 4) opening layer 0, then per layer each map row as a row mark
(X 0, object 0) followed by its runs in increasing X. A run's object holds from
column X + 1 up to and including the next run's X."""
import struct
import numpy as np

MAX_RUNS, MAX_ROWS = 26001, 1142


def runs_ligne(etiq):
    """Runs that make ObjetSousPoint give etiq[x] for every column x."""
    runs = []
    courant = 0
    for x in range(1, len(etiq)):
        v = int(etiq[x])
        if v != courant:
            # column x must belong to v: a run at x - 1 (its own column goes to the run before)
            runs.append((x - 1, v))
            courant = v
    # X 0 with object 0 would read as a row mark; column 0 is never labelled, so the
    # first run has X >= 0 and a nonzero object whenever its X is 0.
    return runs


def ecrire(chemin, couches):
    """couches: list of label rasters (H x W), one per layer."""
    donnees = bytearray(struct.pack("<BhB", 0, 0, 4))
    comptes = []
    for c, etiq in enumerate(couches):
        assert not etiq[:, 0].any()
        n = 0
        for y in range(etiq.shape[0]):
            donnees += struct.pack("<BhB", c, 0, 0)
            for x, o in runs_ligne(etiq[y]):
                assert not (x == 0 and o == 0)
                donnees += struct.pack("<BhB", c, x, o)
                n += 1
        comptes.append((n, etiq.shape[0]))
        if n > MAX_RUNS or etiq.shape[0] > MAX_ROWS:
            raise SystemExit("couche %d hors limites : %d segments, %d lignes" % (c, n, etiq.shape[0]))
    with open(chemin, "wb") as f:
        f.write(donnees)
    return comptes


class Tables:
    """The loader's tables, read the way the program reads them."""

    def __init__(self, chemin):
        self.segments = {0: [], 1: []}
        self.debut = {0: [0] * (MAX_ROWS + 1), 1: [0] * (MAX_ROWS + 1)}
        data = open(chemin, "rb").read()
        courante, ligne, compte = None, -1, 0
        for k in range(len(data) // 4):
            c, x, o = struct.unpack_from("<BhB", data, 4 * k)
            if c != 255 and c != courante:
                if c not in (0, 1):
                    raise ValueError("couche invalide")
                if courante is not None:
                    self.debut[courante][ligne + 1] = compte
                courante, ligne, compte = c, -1, 0
                self.segments[c] = []
            if k == 0:
                if x != 0 or o != 4:
                    raise ValueError("en-tête invalide")
                continue
            if courante is None:
                raise ValueError("pas de couche")
            if x == 0 and o == 0:
                ligne += 1
                if ligne + 1 > MAX_ROWS:
                    raise ValueError("trop de lignes")
                self.debut[courante][ligne] = compte
            else:
                if compte >= MAX_RUNS:
                    raise ValueError("trop de segments")
                self.segments[courante].append((x, o))
                compte += 1
        if courante is not None:
            self.debut[courante][ligne + 1] = compte

    def objet_sous_point(self, couche, x, y):
        if couche not in (0, 1) or y < 0 or y > MAX_ROWS - 1:
            return 0
        rep = 0
        for i in range(self.debut[couche][y], self.debut[couche][y + 1]):
            sx, o = self.segments[couche][i]
            if sx >= x:
                break
            rep = o
        return rep

    def ligne(self, couche, y, largeur):
        """Every column of a row at once (same rule as objet_sous_point)."""
        sortie = np.zeros(largeur, np.int16)
        runs = self.segments[couche][self.debut[couche][y]:self.debut[couche][y + 1]]
        for (x, o), suivant in zip(runs, runs[1:] + [(largeur - 1, 0)]):
            sortie[x + 1:suivant[0] + 1] = o
        return sortie
