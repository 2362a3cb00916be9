"""Marker pictures: each one's top-left corner goes at the object's offset on the map."""
import math
import numpy as np
from PIL import Image, ImageDraw, ImageFont
from shapely.geometry import LineString, Polygon, MultiPolygon, box, shape
import geo
import donnees

W, H = geo.LARGEUR, geo.HAUTEUR
SS = 4  # supersampling of the shapes
POLICE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TRI_L, TRI_H = 9.0, 8.0
# Offsets of the object rows stay within these bounds (left edge, top edge).
X_MIN, X_MAX, Y_MIN, Y_MAX = 87, 1043, -1, 961  # summit triangle, centroid on the summit

CLAIR = (255, 236, 110, 255)
SOMBRE = (25, 45, 95, 255)
NOIR = (0, 0, 0, 255)
ROUGE = (220, 0, 0, 255)
BLANC = (255, 255, 255, 255)


def police(taille):
    return ImageFont.truetype(POLICE, taille)


def taille_texte(texte, taille, contour):
    f = police(taille)
    x0, y0, x1, y1 = f.getbbox(texte, stroke_width=contour)
    return x1 - x0, y1 - y0, x0, y0


class Dessin:
    """A picture in map coordinates: things are drawn where they lie on the map,
    then cut out at the offset (gauche, haut)."""

    def __init__(self):
        self.formes = []   # (kind, data, colour, width)
        self.textes = []   # (x, y, text, size, fill, stroke colour, stroke width)
        self.boites = []   # map-space boxes of what is drawn

    def ligne(self, pts, couleur, largeur):
        self.formes.append(("ligne", pts, couleur, largeur))
        p = np.asarray(pts)
        m = largeur / 2 + 1
        self.boites.append((p[:, 0].min() - m, p[:, 1].min() - m, p[:, 0].max() + m, p[:, 1].max() + m))

    def polygone(self, pts, couleur, bord=None):
        self.formes.append(("poly", pts, couleur, bord))
        p = np.asarray(pts)
        self.boites.append((p[:, 0].min() - 1.5, p[:, 1].min() - 1.5, p[:, 0].max() + 1.5, p[:, 1].max() + 1.5))

    def disque(self, cx, cy, r, couleur):
        self.formes.append(("disque", (cx, cy, r), couleur, None))
        self.boites.append((cx - r - 0.5, cy - r - 0.5, cx + r + 0.5, cy + r + 0.5))

    def texte(self, x, y, texte, taille, couleur, contour_couleur=None, contour=0):
        self.textes.append((x, y, texte, taille, couleur, contour_couleur, contour))
        l, h, dx, dy = taille_texte(texte, taille, contour)
        self.boites.append((x, y, x + l, y + h))

    def bornes(self):
        b = np.array(self.boites)
        return b[:, 0].min(), b[:, 1].min(), b[:, 2].max(), b[:, 3].max()

    def rendre(self, gauche, haut, largeur=None, hauteur=None):
        bx0, by0, bx1, by1 = self.bornes() if self.boites else (gauche, haut, gauche + 1, haut + 1)
        if largeur is None:
            largeur = max(1, int(math.ceil(min(bx1, W) - gauche)))
            hauteur = max(1, int(math.ceil(min(by1, H) - haut)))
        grand = Image.new("RGBA", (largeur * SS, hauteur * SS), (0, 0, 0, 0))
        d = ImageDraw.Draw(grand)

        def t(p):
            return [((x - gauche) * SS, (y - haut) * SS) for x, y in p]
        for genre, data, couleur, extra in self.formes:
            if genre == "ligne":
                lw = max(1, int(round(extra * SS)))
                pts = t(data)
                d.line(pts, fill=couleur, width=lw, joint="curve")
                r = lw / 2
                for x, y in (pts[0], pts[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=couleur)
            elif genre == "poly":
                d.polygon(t(data), fill=couleur)
                if extra is not None:
                    pts = t(list(data) + [data[0]])
                    d.line(pts, fill=extra, width=int(1.2 * SS), joint="curve")
            else:
                cx, cy, r = data
                (x, y), = t([(cx, cy)])
                d.ellipse([x - r * SS, y - r * SS, x + r * SS, y + r * SS], fill=couleur)
        img = grand.resize((largeur, hauteur), Image.LANCZOS)
        d = ImageDraw.Draw(img)
        for x, y, texte, taille, couleur, cc, cw in self.textes:
            l, h, dx, dy = taille_texte(texte, taille, cw)
            d.text((round(x - gauche - dx), round(y - haut - dy)), texte, font=police(taille), fill=couleur,
                   stroke_width=cw, stroke_fill=cc)
        # Nothing outside the map.
        a = np.array(img)
        ys, xs = np.mgrid[0:hauteur, 0:largeur]
        dehors = (xs + gauche < 0) | (xs + gauche >= W) | (ys + haut < 0) | (ys + haut >= H)
        a[dehors] = 0
        return Image.fromarray(a)


def _dans_carte(b, marge=1):
    return b[0] >= marge and b[1] >= marge and b[2] <= W - marge and b[3] <= H - marge


def _libre(b, impose, forme=None):
    if impose is not None:
        return b[0] >= impose[0] and b[1] >= impose[1]
    if forme is not None:
        return min(b[0], forme[0]) <= X_MAX and min(b[1], forme[1]) <= Y_MAX
    return True


def place_etiquette(texte, taille, contour, geom, impose, ancres):
    """First label box beside the shape that fits in the map (and after a quoted offset)."""
    l, h, _, _ = taille_texte(texte, taille, contour)
    zone = geom.buffer(2.5)
    forme = zone.bounds
    essais = []
    for ax, ay in ancres:
        for dx, dy in ((6, -h / 2), (-6 - l, -h / 2), (-l / 2, 5), (-l / 2, -5 - h)):
            essais.append((ax + dx, ay + dy))
    for pas in (0, 1):
        for x, y in essais:
            b = (x, y, x + l, y + h)
            if _dans_carte(b) and _libre(b, impose, forme) and (pas == 1 or not zone.intersects(box(*b))):
                return x, y
    x, y = essais[0]
    x = min(max(x, 1 if impose is None else impose[0]), W - 1 - l)
    y = min(max(y, 1 if impose is None else impose[1]), H - 1 - h)
    return x, y


def lignes_de(o):
    return [np.array(l) for l in o["cours"]]


def contour_de(o):
    g = shape(o["contour"])
    return max(g.geoms, key=lambda p: p.area) if isinstance(g, MultiPolygon) else g


def en_france_dabord(ancres, france):
    """Anchors lying in France first: names sit on the French part where there is one."""
    if france is None:
        return ancres
    def dedans(p):
        x, y = int(p[0]), int(p[1])
        return 0 <= x < W and 0 <= y < H and france[y, x]
    return [a for a in ancres if dedans(a)] + [a for a in ancres if not dedans(a)]


def dessins_etape1(o, impose, france=None):
    """(dep, inv) drawings of a river or lake."""
    dep, inv = Dessin(), Dessin()
    if o["genre"] == "fleuve":
        lignes = lignes_de(o)
        geom = LineString(max(lignes, key=len))
        for l in lignes:
            dep.ligne(l, SOMBRE, 4.2)
        for l in lignes:
            dep.ligne(l, CLAIR, 2.2)
            inv.ligne(l, NOIR, 2.6)
        principale = max(lignes, key=lambda l: LineString(l).length)
        ls = LineString(principale)
        ancres = [ls.interpolate(f, normalized=True).coords[0] for f in (0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8, 0.1, 0.9)]
    else:
        poly = contour_de(o)
        geom = poly
        pts = list(poly.exterior.coords)[:-1]
        dep.polygone(pts, CLAIR, SOMBRE)
        inv.polygone(pts, NOIR, NOIR)
        x0, y0, x1, y1 = poly.bounds
        c = poly.representative_point().coords[0]
        ancres = [((x1 + x0) / 2 + (x1 - x0) / 2, c[1]), (x0, c[1]), (c[0], y1), (c[0], y0)]
    x, y = place_etiquette(o["nom"], 11, 2, geom, impose, en_france_dabord(ancres, france))
    dep.texte(x, y, o["nom"], 11, BLANC, SOMBRE, 2)
    return dep, inv


def triangle(cx, sommet_y):
    return [(cx, sommet_y), (cx + TRI_L / 2, sommet_y + TRI_H), (cx - TRI_L / 2, sommet_y + TRI_H)]


def position_triangle(o, impose):
    """Apex of a summit's triangle: centroid on the summit, or as near as a quoted offset allows."""
    sx, sy = o["point"]
    apex = sy - 2 * TRI_H / 3
    if impose is not None:
        apex = max(apex, impose[1])
    return sx, apex


def dessins_etape2(o, impose, centre_massif=None):
    """(mont, montinv, apprentissage) drawings of a range or summit."""
    mont, minv, app = Dessin(), Dessin(), Dessin()
    if o["genre"] == "massif":
        l, h, _, _ = taille_texte(o["nom"], 13, 2)
        if impose is not None:
            x, y = impose
        else:
            x, y = centre_massif[0] - l / 2, centre_massif[1] - h / 2
            x = min(max(x, 1), W - 1 - l, X_MAX)
            y = min(max(y, 1), H - 1 - h, Y_MAX)
        mont.texte(x, y, o["nom"], 13, NOIR, BLANC, 2)
        app.texte(x, y, o["nom"], 13, ROUGE, BLANC, 2)
        return mont, None, app
    sx, apex = position_triangle(o, impose)
    tri = triangle(sx, apex)
    for d in (mont, minv):
        d.polygone(tri, NOIR, BLANC)
    cy = apex + 2 * TRI_H / 3
    r = 7.0
    if impose is not None:
        cy = max(cy, impose[1] + r + 0.2)
    app.disque(sx, cy, r, NOIR)
    app.polygone(tri, ROUGE)
    l, h, _, _ = taille_texte(o["nom"], 10, 2)
    tx, ty = sx - l / 2, apex + TRI_H + 1.5
    gauche_min = 1 if impose is None else impose[0]
    tx = min(max(tx, gauche_min), W - 1 - l, X_MAX)
    mont.texte(tx, ty, o["nom"], 10, NOIR, BLANC, 2)
    return mont, minv, app


def origine(dessin, impose):
    if impose is not None:
        return impose
    b = dessin.bornes()
    x = min(max(int(math.floor(b[0])), X_MIN, 0), X_MAX)
    y = min(max(int(math.floor(b[1])), Y_MIN, 0), Y_MAX)
    return x, y
