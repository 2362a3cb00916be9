"""Marker pictures: each one's top-left corner goes at the object's offset on the map."""
import math
import numpy as np
from PIL import Image, ImageDraw, ImageFont
from shapely.geometry import MultiPolygon, shape
import geo

W, H = geo.LARGEUR, geo.HAUTEUR
SS = 4  # supersampling of the shapes
POLICE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TRI_L, TRI_H = 9.0, 8.0  # summit triangle, its centroid on the summit
# Offsets of the object rows stay within these bounds (left edge, top edge).
X_MIN, X_MAX, Y_MIN, Y_MAX = 87, 1043, -1, 961

CLAIR = (255, 236, 110, 255)
SOMBRE = (25, 45, 95, 255)
NOIR = (0, 0, 0, 255)
ROUGE = (220, 0, 0, 255)
BLANC = (255, 255, 255, 255)

# Names: (size, fill, stroke colour, stroke width, leader colour, leader halo).
NOM_ETAPE1 = (11, BLANC, SOMBRE, 2, SOMBRE, BLANC)
NOM_SOMMET = (10, NOIR, BLANC, 2, NOIR, BLANC)
NOM_MASSIF = (13, NOIR, BLANC, 2, NOIR, BLANC)
NOM_MASSIF_APPRENTISSAGE = (13, ROUGE, BLANC, 2, ROUGE, BLANC)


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


def lignes_de(o):
    return [np.array(l) for l in o["cours"]]


def contour_de(o):
    g = shape(o["contour"])
    return max(g.geoms, key=lambda p: p.area) if isinstance(g, MultiPolygon) else g


def dessins_etape1(o):
    """(dep, inv) drawings of a river or lake, shapes only: the name comes later."""
    dep, inv = Dessin(), Dessin()
    if o["genre"] == "fleuve":
        lignes = lignes_de(o)
        for l in lignes:
            dep.ligne(l, SOMBRE, 4.2)
        for l in lignes:
            dep.ligne(l, CLAIR, 2.2)
            inv.ligne(l, NOIR, 2.6)
    else:
        pts = list(contour_de(o).exterior.coords)[:-1]
        dep.polygone(pts, CLAIR, SOMBRE)
        inv.polygone(pts, NOIR, NOIR)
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


def dessins_etape2(o, impose):
    """(mont, montinv, apprentissage) drawings of a range or summit, shapes only: a summit's
    triangle, and its learning marker's disc; a range has no shape (montinv None)."""
    mont, minv, app = Dessin(), Dessin(), Dessin()
    if o["genre"] == "massif":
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
    return mont, minv, app


def nommer(dessin, style, texte, place):
    """The name at its place (x, y, leader line or None)."""
    taille, couleur, bord, largeur_bord, couleur_trait, halo = style
    x, y, trait = place
    if trait is not None:
        pts = [trait[:2], trait[2:]]
        if halo is not None:
            dessin.ligne(pts, halo, 2.8)
        dessin.ligne(pts, couleur_trait, 1.1)
    dessin.texte(x, y, texte, taille, couleur, bord, largeur_bord)


def origine(dessin, impose):
    if impose is not None:
        return impose
    b = dessin.bornes()
    x = min(max(int(math.floor(b[0])), X_MIN, 0), X_MAX)
    y = min(max(int(math.floor(b[1])), Y_MIN, 0), Y_MAX)
    return x, y
