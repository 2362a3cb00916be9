"""Shapes of the 133 objects in map pixels, and the objects' hit areas."""
import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage
from shapely.geometry import LineString, Polygon, MultiPolygon, Point, box
from shapely.ops import unary_union
from shapely import vectorized
import geo
import reseau
import donnees

W, H = geo.LARGEUR, geo.HAUTEUR
CADRE = box(0, 0, W, H)

# Rivers that the network only touches by chance (a neighbour's bed): drawn by hand.
PART_MINIMALE_RESEAU = 0.3

R_FLEUVE, R_LAC, R_SOMMET = 4.0, 3.0, 6.0


def px(points):
    x, y = geo.projeter([p[0] for p in points], [p[1] for p in points])
    return np.column_stack([x, y])


def cours_fleuves(res):
    """{n: (list of pixel polylines inside the frame, share from the network)}"""
    sortie = {}
    for n, (nom, _, pts) in donnees.FLEUVES.items():
        P = px(pts)
        course, part = res.chemin(P)
        if part < PART_MINIMALE_RESEAU:
            course, part = P, 0.0
        course = reseau.lisser(course, 2 if part > 0 else 4)
        sortie[n] = [course, part]
    # A tributary ends on the course of the river it flows into.
    for n, fin in donnees.FIN_DES_FLEUVES.items():
        if isinstance(fin, int):
            recepteur = LineString(sortie[fin][0])
            bout = Point(sortie[n][0][-1])
            if 0 < recepteur.distance(bout) <= 10:
                p = recepteur.interpolate(recepteur.project(bout)).coords[0]
                sortie[n][0] = np.vstack([sortie[n][0], p])
    for n in list(sortie):
        course, part = sortie[n]
        g = LineString(course).intersection(box(0, 0.5, W, H))
        lignes = [np.array(g.coords)] if g.geom_type == "LineString" else [np.array(l.coords) for l in g.geoms]
        lignes = [np.array(LineString(l).simplify(0.25).coords) for l in lignes if len(l) > 1]
        sortie[n] = (lignes, part)
    return sortie


def polygones_lacs():
    lacs_px = []
    for q in lignes_fermees([px(p) for _, p in geo.lacs_gshhg()]):
        if len(q) >= 4:
            lacs_px.append(Polygon(q).buffer(0))
    sortie = {}
    for n, (nom, _, point, contour) in donnees.LACS.items():
        if contour is not None:
            sortie[n] = Polygon(px(contour)).buffer(0)
        else:
            pt = Point(px([point])[0])
            dedans = [l for l in lacs_px if l.distance(pt) < 2]
            if not dedans:
                raise SystemExit("lac introuvable dans GSHHG : " + nom)
            sortie[n] = min(dedans, key=lambda l: l.area)
    return sortie, lacs_px


def raster_polygone(poly, echelle=1):
    img = Image.new("L", (W * echelle, H * echelle), 0)
    d = ImageDraw.Draw(img)
    geoms = poly.geoms if isinstance(poly, MultiPolygon) else [poly]
    for g in geoms:
        d.polygon([(x * echelle, y * echelle) for x, y in g.exterior.coords], fill=1)
        for t in g.interiors:
            d.polygon([(x * echelle, y * echelle) for x, y in t.coords], fill=0)
    return np.asarray(img, bool)


def vectoriser(masque):
    """Union of the pixel runs of a mask as a (multi)polygon, lightly simplified."""
    boites = []
    for y in range(masque.shape[0]):
        ligne = masque[y]
        if not ligne.any():
            continue
        d = np.diff(np.concatenate([[0], ligne.astype(np.int8), [0]]))
        for a, b in zip(np.where(d == 1)[0], np.where(d == -1)[0]):
            boites.append(box(a, y, b, y + 1))
    return unary_union(boites).simplify(0.9)


def zones_massifs(h, terre, corse):
    sortie = {}
    lon_g = lat_g = None
    for n, (nom, genre, graine, niveau, contour) in donnees.MASSIFS.items():
        if genre == "ile":
            poly = corse
        elif genre == "main":
            # a hand outline keeps to the land
            m = raster_polygone(Polygon(px(contour)).buffer(0)) & (terre > 0.5)
            poly = vectoriser(m)
        else:
            limite = raster_polygone(Polygon(px(contour)).buffer(0))
            m = (h > niveau) & limite & (terre > 0.5)
            m = ndimage.binary_closing(m, structure=np.ones((3, 3)), iterations=3) & limite
            etiq, _ = ndimage.label(m)
            gx, gy = px([graine])[0]
            e = etiq[int(gy), int(gx)]
            if e == 0:
                raise SystemExit("graine hors du relief : " + nom)
            m = ndimage.binary_fill_holes(etiq == e)
            m = ndimage.binary_opening(m, structure=np.ones((3, 3)), iterations=2)
            etiq, _ = ndimage.label(m)
            m = etiq == etiq[int(gy), int(gx)]
            poly = vectoriser(m)
        sortie[n] = poly.intersection(CADRE)
    return sortie


def corse_terre(cote_px):
    """Corsica's land: the biggest coastline polygon east of x 1000."""
    cands = [Polygon(p).buffer(0) for p in cote_px if len(p) > 10 and p[:, 0].min() > 980 and p[:, 1].min() > 800]
    return max(cands, key=lambda g: g.area)


def lignes_fermees(morceaux_px):
    """Coastline pieces come cut at tile edges: stitch them into rings where possible."""
    from shapely.ops import linemerge
    lignes = [LineString(p) for p in morceaux_px if len(p) > 1]
    fusion = linemerge(lignes)
    geoms = [fusion] if fusion.geom_type == "LineString" else list(fusion.geoms)
    return [np.array(g.coords) for g in geoms]


# ---------------------------------------------------------------- hit areas

def _grille(bornes, marge):
    x0 = max(0, int(np.floor(bornes[0] - marge)))
    y0 = max(0, int(np.floor(bornes[1] - marge)))
    x1 = min(W - 1, int(np.ceil(bornes[2] + marge)))
    y1 = min(H - 1, int(np.ceil(bornes[3] + marge)))
    gx, gy = np.meshgrid(np.arange(x0, x1 + 1) + 0.5, np.arange(y0, y1 + 1) + 0.5)
    return x0, y0, gx, gy


def couvrir(geom, marge):
    """Pixels whose centre lies in geom grown by marge: (x0, y0, bool array)."""
    zone = geom.buffer(marge, 16) if marge > 0 else geom
    x0, y0, gx, gy = _grille(zone.bounds, 1)
    return x0, y0, vectorized.contains(zone, gx, gy)


def carte_couche(objets, priorite, distance):
    """Label raster for one layer.

    objets: {n: geometry}; priorite(n) -> sortable (lower wins);
    distance(n, x, y) breaks ties between objects of equal rank (nearest wins)."""
    etiq = np.zeros((H, W), np.int16)
    rang = np.full((H, W), np.inf)
    for n in sorted(objets):
        x0, y0, m = objets[n]
        r = priorite(n)
        fen_e = etiq[y0:y0 + m.shape[0], x0:x0 + m.shape[1]]
        fen_r = rang[y0:y0 + m.shape[0], x0:x0 + m.shape[1]]
        libre = m & (r < fen_r)
        egal = m & (r == fen_r) & (fen_e != 0)
        fen_e[libre] = n
        fen_r[libre] = r
        for yy, xx in zip(*np.where(egal)):
            autre = fen_e[yy, xx]
            cx, cy = x0 + xx + 0.5, y0 + yy + 0.5
            if distance(n, cx, cy) < distance(autre, cx, cy):
                fen_e[yy, xx] = n
    etiq[:, 0] = 0  # column 0 cannot start a run
    return etiq
