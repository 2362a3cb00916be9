"""River network graph (GSHHG rivers + Natural Earth centerlines) and course finding."""
import numpy as np
import networkx as nx
from scipy.spatial import cKDTree
import geo


def charger_lignes():
    """[(level, Nx2 pixel array)] of every river line in the frame's region."""
    lignes = []
    for niveau in range(5):
        for _, p in geo.rivieres(niveau):
            x, y = geo.projeter(p[:, 0], p[:, 1])
            lignes.append((niveau, np.column_stack([x, y])))
    for nom, p in geo.fleuves_nommes():
        x, y = geo.projeter(p[:, 0], p[:, 1])
        lignes.append((9, np.column_stack([x, y])))
    return lignes


class Reseau:
    def __init__(self, lignes, tolerance=1.5):
        self.g = nx.Graph()
        coords, ids = [], {}

        def noeud(pt):
            cle = (round(float(pt[0]), 2), round(float(pt[1]), 2))
            if cle not in ids:
                ids[cle] = len(coords)
                coords.append(cle)
            return ids[cle]

        extremites = []
        for niveau, p in lignes:
            prec = noeud(p[0])
            extremites.append(prec)
            for pt in p[1:]:
                n = noeud(pt)
                if n != prec:
                    d = float(np.hypot(*(np.array(coords[n]) - coords[prec])))
                    # Natural Earth lines only bridge gaps (lakes): make them dearer.
                    self.g.add_edge(prec, n, weight=d * (1.5 if niveau == 9 else 1.0))
                prec = n
            extremites.append(prec)
        self.coords = np.array(coords)
        self.arbre = cKDTree(self.coords)
        # Join line ends that stop short of the line they flow into.
        for e in set(extremites):
            for j in self.arbre.query_ball_point(self.coords[e], tolerance):
                if j != e and not self.g.has_edge(e, j):
                    d = float(np.hypot(*(self.coords[e] - self.coords[j])))
                    self.g.add_edge(e, j, weight=d + 0.01)

    def proche(self, pt, rayon):
        d, i = self.arbre.query(pt)
        return i if d <= rayon else None

    def chemin(self, points_px, rayon_bouts=12.0, rayon_etapes=5.0):
        """Course through the given points: the network between two points where it
        links them without a detour, a straight stretch elsewhere (smoothed later).
        Returns the course and the share of its length taken from the network."""
        pts = [np.asarray(p, float) for p in points_px]
        noeuds = []
        for k, pt in enumerate(pts):
            r = rayon_bouts if k in (0, len(pts) - 1) else rayon_etapes
            noeuds.append(self.proche(pt, r))
        morceaux, du_reseau, total = [pts[0][None, :]], 0.0, 0.0
        for k in range(len(pts) - 1):
            a, b = noeuds[k], noeuds[k + 1]
            droite = float(np.hypot(*(pts[k + 1] - pts[k])))
            seg = None
            if a is not None and b is not None and a != b:
                try:
                    c = nx.shortest_path(self.g, a, b, weight="weight")
                    seg = self.coords[c]
                    if longueur(seg) > 2.3 * droite + 8:
                        seg = None
                except nx.NetworkXNoPath:
                    seg = None
            if seg is None:
                seg = np.array([pts[k], pts[k + 1]])
            else:
                du_reseau += longueur(seg)
                # the waypoint itself when the network starts or ends away from it
                if k == 0:
                    seg = np.vstack([pts[0], seg])
                if k == len(pts) - 2:
                    seg = np.vstack([seg, pts[-1]])
            total += longueur(seg)
            morceaux.append(seg)
        p = np.vstack(morceaux)
        garde = np.concatenate([[True], np.hypot(*np.diff(p, axis=0).T) > 1e-6])
        return p[garde], (du_reseau / total if total else 0.0)


def longueur(p):
    return float(np.sum(np.hypot(*np.diff(p, axis=0).T))) if len(p) > 1 else 0.0


def lisser(points, tours=3):
    """Chaikin corner cutting, keeping both ends."""
    p = np.asarray(points, float)
    for _ in range(tours):
        q = [p[0]]
        for a, b in zip(p[:-1], p[1:]):
            q.append(0.75 * a + 0.25 * b)
            q.append(0.25 * a + 0.75 * b)
        q.append(p[-1])
        p = np.array(q)
    return p


def ecart_max(course, points):
    """Largest distance from a waypoint to the course (pixels)."""
    from shapely.geometry import LineString, Point
    ls = LineString(course)
    return max(ls.distance(Point(pt)) for pt in points)
