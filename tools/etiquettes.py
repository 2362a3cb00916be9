"""Where the names go on the marker pictures.

In revision every marker of a stage is on the map at once, and at the end of an easy
game every found one: the names of a stage are therefore placed together, clear of
each other and of the summit triangles, and as far as possible clear of the other
objects' shapes and of the leader lines. A name sits beside its object, or a little
apart with a leader line to it; a range's name stays on its range.

Each object gets a list of candidate places with a cost of its own (what the name
would cover, how long its leader line would be); the costs between names (overlaps,
crossings) are then minimised together by annealing, then by best answers until
nothing moves."""
import math
import numpy as np
from shapely.geometry import LineString, box
from shapely.ops import nearest_points

import marqueurs as mq

W, H = mq.W, mq.H
MARGE = 1.5            # kept clear around each name, each side
ANNEAU = 6.0           # how far around a name another shape makes it ambiguous
GARDE = 3.0            # gap beyond which a name gets a leader line
MAX_CANDIDATS = 260

# Costs.
C_DUR = 6000.0         # two names overlap
C_AIRE = 30.0          # ... per pixel of overlap
C_TRAIT_NOM = 400.0    # a leader line through another name
C_TRAITS = 150.0       # two leader lines crossing
C_TRAIT = 10.0         # having a leader line at all
C_LONGUEUR = 1.2       # per pixel of leader line
C_ENCRE_PROPRE = 4.0   # per pixel of the object's own shape under its name
C_ENCRE_AUTRE = 2.5    # per pixel of another object's shape under a name
C_TRAIT_ENCRE = 5.0    # per pixel of shape crossed by a leader line
C_VOISIN = 1.0         # per pixel of another object's shape close around a name
C_BOUT = 25.0          # a river's name at an end of its course rather than midway
C_AMBIGU = 300.0       # a summit's name without leader line as close to another triangle as to its own


class Nom:
    """One name to place and its candidate places."""

    def __init__(self, cle, texte, taille, contour, impose):
        self.cle, self.texte, self.impose = cle, texte, impose
        self.l, self.h, _, _ = mq.taille_texte(texte, taille, contour)
        self.boites, self.traits, self.couts = [], [], []

    def ajouter(self, x, y, trait, cout=0.0):
        self.boites.append((x, y, x + self.l, y + self.h))
        self.traits.append(trait if trait is not None else (np.nan,) * 4)
        self.couts.append(cout)

    def figer(self):
        self.B = np.array(self.boites, float).reshape(-1, 4)
        self.T = np.array(self.traits, float).reshape(-1, 4)
        self.C = np.array(self.couts, float)


# ------------------------------------------------------------------ geometry

def autour(cible, l, h, ecarts, coins=True):
    """Top-left corners of an l x h name around a target box, at each gap:
    right and left at three heights, below and above at five slides, and the corners."""
    x0, y0, x1, y1 = cible
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    sortie = []
    for g in ecarts:
        hauteurs = (0.5, 0.1, 0.9) if g <= GARDE else (0.5,)
        glisses = (0.5, 0.25, 0.75, 0.05, 0.95) if g <= GARDE else (0.5, 0.1, 0.9)
        for f in hauteurs:
            sortie.append((x1 + g, cy - h * f, g))
            sortie.append((x0 - g - l, cy - h * f, g))
        for f in glisses:
            sortie.append((cx - l * f, y1 + g, g))
            sortie.append((cx - l * f, y0 - g - h, g))
        if coins:
            for x in (x1 + g, x0 - g - l):
                for y in (y1 + g, y0 - g - h):
                    sortie.append((x, y, g))
    return [(round(x), round(y), g) for x, y, g in sortie]


def distance_boites(b, B):
    """Distances from box b to each box of B (0 when they touch)."""
    dx = np.maximum(0, np.maximum(B[:, 0] - b[2], b[0] - B[:, 2]))
    dy = np.maximum(0, np.maximum(B[:, 1] - b[3], b[1] - B[:, 3]))
    return np.hypot(dx, dy)


def trait_vers(depart, boite, recul=0.0):
    """Leader line from a point of the object to the nearest point of a name's box,
    starting recul px away from that point."""
    px, py = depart
    qx = min(max(px, boite[0]), boite[2])
    qy = min(max(py, boite[1]), boite[3])
    d = math.hypot(qx - px, qy - py)
    if d <= recul + 1:
        return None
    ux, uy = (qx - px) / d, (qy - py) / d
    return (px + ux * recul, py + uy * recul, qx, qy)


def dans_cadre(b, impose, trait=None):
    """The name (and its leader line) inside the map, and right of and below the offset:
    a fixed one, or the left bound of the offsets."""
    gauche, haut = (mq.X_MIN, 1) if impose is None else impose
    gauche, haut = max(gauche, 1), max(haut, 1)
    if not (b[0] >= gauche and b[1] >= haut and b[2] <= W - 1 and b[3] <= H - 1):
        return False
    return trait is None or (min(trait[0], trait[2]) >= gauche and min(trait[1], trait[3]) >= haut)


# ------------------------------------------------------------------ vectorised tests

def chevauchement(B1, B2, marge=MARGE):
    """Overlap areas (m, n) of boxes, each grown by marge."""
    ix = np.minimum(B1[:, None, 2], B2[None, :, 2]) - np.maximum(B1[:, None, 0], B2[None, :, 0]) + 2 * marge
    iy = np.minimum(B1[:, None, 3], B2[None, :, 3]) - np.maximum(B1[:, None, 1], B2[None, :, 1]) + 2 * marge
    return np.clip(ix, 0, None) * np.clip(iy, 0, None)


def trait_boite(T, B, marge=MARGE):
    """(m, n): leader line i passes through box j (Liang-Barsky); no line, no crossing."""
    with np.errstate(invalid="ignore", divide="ignore"):
        x0, y0 = T[:, 0, None], T[:, 1, None]
        dx, dy = T[:, 2, None] - x0, T[:, 3, None] - y0
        t0 = np.zeros((len(T), len(B)))
        t1 = np.ones((len(T), len(B)))
        ok = np.broadcast_to(np.isfinite(x0), t0.shape).copy()
        for p, q in ((-dx, x0 - (B[None, :, 0] - marge)), (dx, (B[None, :, 2] + marge) - x0),
                     (-dy, y0 - (B[None, :, 1] - marge)), (dy, (B[None, :, 3] + marge) - y0)):
            p = np.broadcast_to(p, t0.shape)
            q = np.broadcast_to(q, t0.shape)
            r = q / p
            ok &= ~((p == 0) & (q < 0))
            t0 = np.where(p < 0, np.maximum(t0, r), t0)
            t1 = np.where(p > 0, np.minimum(t1, r), t1)
        return ok & (t0 <= t1)


def traits_croises(T1, T2):
    """(m, n): leader lines that cross."""
    def orient(ax, ay, bx, by, cx, cy):
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    a = [T1[:, k, None] for k in range(4)]
    b = [T2[None, :, k] for k in range(4)]
    with np.errstate(invalid="ignore"):
        d1 = orient(a[0], a[1], a[2], a[3], b[0], b[1])
        d2 = orient(a[0], a[1], a[2], a[3], b[2], b[3])
        d3 = orient(b[0], b[1], b[2], b[3], a[0], a[1])
        d4 = orient(b[0], b[1], b[2], b[3], a[2], a[3])
        return (d1 * d2 < 0) & (d3 * d4 < 0)


def cout_entre(Ba, Ta, Bb, Tb):
    """(m, n) cost of names a against names b."""
    ov = chevauchement(Ba, Bb)
    c = np.where(ov > 0, C_DUR + C_AIRE * ov, 0.0)
    c += C_TRAIT_NOM * (trait_boite(Ta, Bb) + trait_boite(Tb, Ba).T)
    c += C_TRAITS * traits_croises(Ta, Tb)
    return c


# ------------------------------------------------------------------ ink

class Encre:
    """What the shapes of a stage cover, for the costs of the names: the count of
    shapes on each pixel, and each object's own shape."""

    def __init__(self):
        self.total = np.zeros((H, W), np.int32)
        self.propres = {}

    def ajouter(self, cle, x0, y0, masque):
        h, w = masque.shape
        xa, ya = max(x0, 0), max(y0, 0)
        xb, yb = min(x0 + w, W), min(y0 + h, H)
        m = masque[ya - y0:yb - y0, xa - x0:xb - x0]
        self.total[ya:yb, xa:xb] += m
        s = np.zeros((m.shape[0] + 1, m.shape[1] + 1), np.int64)
        s[1:, 1:] = m.astype(np.int64).cumsum(0).cumsum(1)
        self.propres[cle] = (xa, ya, s)

    def finir(self):
        self.S = np.zeros((H + 1, W + 1), np.int64)
        self.S[1:, 1:] = self.total.cumsum(0).cumsum(1)

    @staticmethod
    def _somme(S, B, dx, dy, marge=MARGE):
        h, w = S.shape[0] - 1, S.shape[1] - 1
        x0 = np.clip(np.floor(B[:, 0] - marge - dx), 0, w).astype(int)
        y0 = np.clip(np.floor(B[:, 1] - marge - dy), 0, h).astype(int)
        x1 = np.clip(np.ceil(B[:, 2] + marge - dx), 0, w).astype(int)
        y1 = np.clip(np.ceil(B[:, 3] + marge - dy), 0, h).astype(int)
        return S[y1, x1] - S[y0, x1] - S[y1, x0] + S[y0, x0]

    def sous(self, cle, B, marge=MARGE):
        """(own, others'): shape pixels under each box grown by marge."""
        tout = self._somme(self.S, B, 0, 0, marge)
        xa, ya, s = self.propres[cle]
        propre = self._somme(s, B, xa, ya, marge)
        return propre, tout - propre

    def le_long(self, T):
        """Shape pixels crossed by each leader line."""
        r = np.zeros(len(T))
        ok = np.isfinite(T[:, 0])
        if not ok.any():
            return r
        t = np.linspace(0, 1, 16)
        x = T[ok, 0, None] + (T[ok, 2, None] - T[ok, 0, None]) * t
        y = T[ok, 1, None] + (T[ok, 3, None] - T[ok, 1, None]) * t
        v = self.total[np.clip(y.astype(int), 0, H - 1), np.clip(x.astype(int), 0, W - 1)]
        longueur = np.hypot(T[ok, 2] - T[ok, 0], T[ok, 3] - T[ok, 1])
        r[ok] = (v > 0).mean(1) * longueur
        return r


# ------------------------------------------------------------------ candidates

def _cout_trait(trait):
    if trait is None:
        return 0.0
    return C_TRAIT + C_LONGUEUR * math.hypot(trait[2] - trait[0], trait[3] - trait[1])


def candidats_fleuve(nom, lignes, encre):
    """Along the course, every few pixels: beside it, or apart with a leader line; midway
    rather than at an end, and never where another shape covers the course (at a
    confluence the name would read as the other river's)."""
    total = sum(LineString(l).length for l in lignes)
    ancres = []
    avant = 0.0
    for l in lignes:
        ls = LineString(l)
        pas = max(5.0, ls.length / 80)
        if ls.length >= 4:
            for k in range(int(ls.length // pas) + 1):
                d = min(k * pas + pas / 2, ls.length)
                p = ls.interpolate(d).coords[0]
                if 2 <= p[0] <= W - 2 and 2 <= p[1] <= H - 2:
                    ancres.append((p, C_BOUT * abs(2 * (avant + d) / total - 1)))
        avant += ls.length
    if ancres:
        P = np.array([p for p, _ in ancres])
        _, autres = encre.sous(nom.cle, np.column_stack([P - 3, P + 3]), 0)
        ancres = [a for a, n in zip(ancres, autres) if n == 0] or ancres
    for p, bout in ancres:
        cible = (p[0] - 2.1, p[1] - 2.1, p[0] + 2.1, p[1] + 2.1)
        for x, y, g in autour(cible, nom.l, nom.h, (1.5, 9, 16, 26)):
            b = (x, y, x + nom.l, y + nom.h)
            trait = trait_vers(p, b, 3.0) if g > GARDE else None
            if dans_cadre(b, nom.impose, trait):
                nom.ajouter(x, y, trait, bout + _cout_trait(trait))


def candidats_lac(nom, poly):
    """Around the lake: beside it, or apart with a leader line from its shore."""
    for x, y, g in autour(poly.bounds, nom.l, nom.h, (1.5, 3, 9, 15, 22, 30)):
        b = (x, y, x + nom.l, y + nom.h)
        trait = None
        if g > GARDE or poly.distance(box(*b)) > GARDE:
            a, q = nearest_points(poly, box(*b))
            trait = (a.x, a.y, q.x, q.y) if a.distance(q) > 1 else None
        if dans_cadre(b, nom.impose, trait):
            nom.ajouter(x, y, trait, _cout_trait(trait))


def candidats_sommet(nom, tri, triangles):
    """Around the triangle: beside it, or apart with a leader line from its centre that
    starts on its edge; never on a triangle, no leader line across another one."""
    autres = np.array([t.bounds for t in triangles if not t.equals(tri)]).reshape(-1, 4)
    centre = tri.centroid.coords[0]
    bord = tri.buffer(0.8).exterior
    for x, y, g in autour(tri.bounds, nom.l, nom.h, (1.5, 3, 10, 16, 23, 31, 40)):
        b = (x, y, x + nom.l, y + nom.h)
        trait = None
        if g > GARDE:
            trait = trait_vers(centre, b)
            if trait is None:
                continue
            coupe = LineString([trait[:2], trait[2:]]).intersection(bord)
            if coupe.is_empty:
                continue
            debut = coupe if coupe.geom_type == "Point" else coupe.geoms[0]
            trait = (debut.x, debut.y, trait[2], trait[3])
        if not dans_cadre(b, nom.impose, trait):
            continue
        if len(autres) and chevauchement(np.array([b], float), autres, 1.0).any():
            continue
        if trait is not None and len(autres) and trait_boite(np.array([trait], float), autres, 0.5).any():
            continue
        # without a leader line, the name is read as the nearest triangle's
        ambigu = 0.0
        if trait is None and len(autres):
            propre = distance_boites(b, np.array([tri.bounds]))[0]
            if distance_boites(b, autres).min() < propre + 5:
                ambigu = C_AMBIGU
        nom.ajouter(x, y, trait, ambigu + _cout_trait(trait))


def candidats_massif(nom, n, zones, centre, triangles, pas=3):
    """Over the range: the name's centre on the range's own hit area, the name as far as
    may be on it, near its deepest point; never on a triangle."""
    m = zones == n
    obstacles = np.array([t.bounds for t in triangles])
    ys, xs = np.nonzero(m)
    S = np.zeros((H + 1, W + 1), np.int64)
    S[1:, 1:] = m.cumsum(0).cumsum(1)
    for cy in range(ys.min(), ys.max() + 1, pas):
        for cx in range(xs.min(), xs.max() + 1, pas):
            if not m[cy, cx]:
                continue
            x, y = round(cx + 0.5 - nom.l / 2), round(cy + 0.5 - nom.h / 2)
            b = (x, y, x + nom.l, y + nom.h)
            if not dans_cadre(b, nom.impose):
                continue
            # the centre of what is drawn must fall on the range
            if not m[int(y + nom.h / 2), int(x + nom.l / 2)]:
                continue
            if chevauchement(np.array([b], float), obstacles, 1.0).any():
                continue
            dedans = S[y + nom.h, x + nom.l] - S[y, x + nom.l] - S[y + nom.h, x] + S[y, x]
            dehors = nom.l * nom.h - dedans
            nom.ajouter(x, y, None, 1.0 * dehors + 0.15 * math.hypot(cx - centre[0], cy - centre[1]))


def elaguer(nom, maximum=MAX_CANDIDATS, ecart=3):
    """The cheapest candidates, no two within ecart px of each other."""
    ordre = np.argsort(nom.C, kind="stable")
    gardes = []
    for i in ordre:
        if gardes:
            G = nom.B[gardes]
            if ((np.abs(G[:, 0] - nom.B[i, 0]) < ecart) & (np.abs(G[:, 1] - nom.B[i, 1]) < ecart)).any():
                continue
        gardes.append(i)
        if len(gardes) >= maximum:
            break
    nom.B, nom.T, nom.C = nom.B[gardes], nom.T[gardes], nom.C[gardes]


# ------------------------------------------------------------------ optimisation

def optimiser(noms, balayages=160, graine=1):
    """One candidate per name, minimising the sum of own and shared costs."""
    n = len(noms)
    rng = np.random.RandomState(graine)
    etendue = []
    for nm in noms:
        t = nm.T
        xs = np.concatenate([nm.B[:, 0], nm.B[:, 2], t[:, 0], t[:, 2]])
        ys = np.concatenate([nm.B[:, 1], nm.B[:, 3], t[:, 1], t[:, 3]])
        etendue.append((np.nanmin(xs) - 3, np.nanmin(ys) - 3, np.nanmax(xs) + 3, np.nanmax(ys) + 3))
    E = np.array(etendue)
    voisins = []
    for k in range(n):
        v = (E[:, 0] <= E[k, 2]) & (E[:, 2] >= E[k, 0]) & (E[:, 1] <= E[k, 3]) & (E[:, 3] >= E[k, 1])
        v[k] = False
        voisins.append(np.nonzero(v)[0])
    choix = np.array([int(np.argmin(nm.C)) for nm in noms])

    def couts(k):
        nm = noms[k]
        c = nm.C.copy()
        v = voisins[k]
        if len(v):
            Bv = np.array([noms[j].B[choix[j]] for j in v])
            Tv = np.array([noms[j].T[choix[j]] for j in v])
            c += cout_entre(nm.B, nm.T, Bv, Tv).sum(1)
        return c

    # Annealing: each name in turn draws its place by the Boltzmann weights of its costs.
    for s in range(balayages):
        temp = 400.0 * (0.5 / 400.0) ** (s / max(1, balayages - 1))
        for k in rng.permutation(n):
            c = couts(k)
            p = np.exp(-(c - c.min()) / temp)
            choix[k] = rng.choice(len(c), p=p / p.sum())
    # Then best answers until nothing moves.
    for _ in range(50):
        change = False
        for k in range(n):
            c = couts(k)
            meilleur = int(np.argmin(c))
            if c[meilleur] < c[choix[k]] - 1e-9:
                choix[k] = meilleur
                change = True
        if not change:
            break
    return choix


def bilan(noms, choix):
    """Names that still overlap, and leader lines that cross a name or another line."""
    B = np.array([nm.B[c] for nm, c in zip(noms, choix)])
    T = np.array([nm.T[c] for nm, c in zip(noms, choix)])
    ov = chevauchement(B, B)
    np.fill_diagonal(ov, 0)
    tb = trait_boite(T, B)
    np.fill_diagonal(tb, False)
    tt = traits_croises(T, T)
    paires = lambda m: [(noms[i].texte, noms[j].texte) for i, j in zip(*np.nonzero(np.triu(m | m.T)))]
    return paires(ov > 0), paires(tb), paires(tt)


def placer(noms, encre=None):
    """{key: (x, y, leader line or None)} for the names of one stage."""
    for nm in noms:
        if not nm.boites:
            raise SystemExit("aucune place pour le nom de " + nm.texte)
        nm.figer()
        if encre is not None:
            propre, autre = encre.sous(nm.cle, nm.B)
            # another shape close around a name makes it read as that shape's
            _, alentour = encre.sous(nm.cle, nm.B, ANNEAU)
            nm.C = (nm.C + C_ENCRE_PROPRE * propre + C_ENCRE_AUTRE * autre + C_VOISIN * (alentour - autre)
                    + C_TRAIT_ENCRE * encre.le_long(nm.T))
        elaguer(nm)
    choix = optimiser(noms)
    sortie = {}
    for nm, c in zip(noms, choix):
        t = nm.T[c]
        sortie[nm.cle] = (nm.B[c, 0], nm.B[c, 1], None if not np.isfinite(t[0]) else tuple(t))
    return sortie, bilan(noms, choix)
