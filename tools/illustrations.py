"""Photos (illustrations made from each object's own data), small pictures, sounds."""
import math
import os
import wave
import numpy as np
from PIL import Image, ImageDraw, ImageFont, ImageFilter
from shapely.geometry import shape, MultiPolygon, Polygon
import geo

PW, PH = 198, 245
GRAS = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
NORMAL = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
PAPIER = (246, 242, 232)
ENCRE = (40, 50, 70)
BLEU = (40, 100, 200)

# Highest point of each range (published figures), for the range's illustration.
POINTS_CULMINANTS = {
    "Alpes": ("Mont-Blanc", 4808), "Jura": ("Crêt de la Neige", 1720),
    "Massif Central": ("Puy de Sancy", 1886), "Vosges": ("Grand Ballon", 1424),
    "Corse": ("Monte Cinto", 2706), "Pyrénées": ("Aneto", 3404), "Ardenne": ("Signal de Botrange", 694),
    "Morvan": ("Haut Folin", 901), "Collines de Normandie": ("Mont des Avaloirs", 416),
    "Massif Armoricain": ("Mont des Avaloirs", 416), "Maures": ("Signal de la Sauvette", 780),
    "Esterel": ("Mont Vinaigre", 618),
}


def police(chemin, taille):
    return ImageFont.truetype(chemin, taille)


def nombre(n):
    return "{:,}".format(int(n)).replace(",", "\u202f")


def texte_centre(d, y, texte, f, couleur, largeur=PW):
    while f.getlength(texte) > largeur - 10 and f.size > 8:
        f = ImageFont.truetype(f.path, f.size - 1)
    l = f.getlength(texte)
    d.text(((largeur - l) / 2, y), texte, font=f, fill=couleur)


def cadre_photo(titre, bas):
    img = Image.new("RGB", (PW, PH), PAPIER)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, PW - 1, PH - 1], outline=(180, 170, 150))
    texte_centre(d, 8, titre, police(GRAS, 15), ENCRE)
    texte_centre(d, PH - 24, bas, police(NORMAL, 12), ENCRE)
    return img, d


def ajuster(bornes, zone):
    """Scale and offset that fit map-space bounds into a picture box, north up."""
    x0, y0, x1, y1 = bornes
    zx0, zy0, zx1, zy1 = zone
    e = min((zx1 - zx0) / max(x1 - x0, 1e-6), (zy1 - zy0) / max(y1 - y0, 1e-6))
    ox = zx0 + ((zx1 - zx0) - (x1 - x0) * e) / 2 - x0 * e
    oy = zy0 + ((zy1 - zy0) - (y1 - y0) * e) / 2 - y0 * e
    return e, ox, oy


def echelle(d, e, x, y):
    """A scale bar of a round number of kilometres."""
    for km in (500, 200, 100, 50, 20, 10, 5, 2, 1):
        if km / 1.06 * e <= 60:
            break
    l = km / 1.06 * e
    d.line([(x, y), (x + l, y)], fill=ENCRE, width=2)
    d.line([(x, y - 3), (x, y + 3)], fill=ENCRE)
    d.line([(x + l, y - 3), (x + l, y + 3)], fill=ENCRE)
    d.text((x + l + 4, y - 7), "%d km" % km, font=police(NORMAL, 10), fill=ENCRE)


def nord(d, x, y):
    """North arrow, its tip at (x, y): 9 px wide, 23 px high with its N."""
    d.polygon([(x, y), (x + 4, y + 11), (x, y + 8), (x - 4, y + 11)], fill=ENCRE)
    d.text((x - 4, y + 12), "N", font=police(GRAS, 9), fill=ENCRE)


ZONE = (14, 34, PW - 14, PH - 44)
# Where the north arrow may go, first choice first: the top corners under the title,
# then the bottom corners above the legend.
PLACES_NORD = ((PW - 16, 30), (16, 30), (PW - 16, PH - 72), (16, PH - 72), (PW - 16, 80), (16, 80))


def nord_libre(img, d):
    """The north arrow where the picture shows nothing yet, so that it hides no part of the
    object (a river's source often lies in a corner)."""
    a = np.asarray(img.convert("RGB"), int)
    def occupe(p):
        x, y = p
        zone = a[y - 3:y + 26, x - 8:x + 9]
        return int((np.abs(zone - np.array(PAPIER)).sum(-1) > 24).sum())
    nord(d, *min(PLACES_NORD, key=occupe))
SS = 4


def photo_fleuve(o):
    lignes = [np.array(l) for l in o["cours"]]
    tout = np.vstack(lignes)
    b = (tout[:, 0].min(), tout[:, 1].min(), tout[:, 0].max(), tout[:, 1].max())
    e, ox, oy = ajuster(b, ZONE)
    img, d = cadre_photo(o["nom"], "Longueur : %s km" % nombre(o["longueur_km"]))
    grand = Image.new("RGBA", (PW * SS, PH * SS), (0, 0, 0, 0))
    g = ImageDraw.Draw(grand)
    for l in lignes:
        pts = [((x * e + ox) * SS, (y * e + oy) * SS) for x, y in l]
        g.line(pts, fill=BLEU + (255,), width=3 * SS, joint="curve")
    img.paste(grand.resize((PW, PH), Image.LANCZOS), (0, 0), grand.resize((PW, PH), Image.LANCZOS))
    src = lignes[0][0]
    fin = lignes[-1][-1]
    sx, sy = src[0] * e + ox, src[1] * e + oy
    fx, fy = fin[0] * e + ox, fin[1] * e + oy
    d.ellipse([sx - 4, sy - 4, sx + 4, sy + 4], fill=(255, 255, 255), outline=BLEU, width=2)
    d.ellipse([fx - 4, fy - 4, fx + 4, fy + 4], fill=BLEU)
    f = police(NORMAL, 9)
    d.ellipse([12, PH - 39, 18, PH - 33], fill=(255, 255, 255), outline=BLEU, width=2)
    d.text((22, PH - 41), "source", font=f, fill=ENCRE)
    d.ellipse([70, PH - 39, 76, PH - 33], fill=BLEU)
    d.text((80, PH - 41), "fin du cours", font=f, fill=ENCRE)
    nord_libre(img, d)
    return img


def photo_lac(o):
    g = shape(o["contour"])
    polys = list(g.geoms) if isinstance(g, MultiPolygon) else [g]
    e, ox, oy = ajuster(g.bounds, (24, 44, PW - 24, PH - 54))
    img, d = cadre_photo(o["nom"], "Superficie : %s km²" % nombre(o["superficie_km2"]))
    grand = Image.new("RGBA", (PW * SS, PH * SS), (0, 0, 0, 0))
    gd = ImageDraw.Draw(grand)
    for p in polys:
        pts = [((x * e + ox) * SS, (y * e + oy) * SS) for x, y in p.exterior.coords]
        gd.polygon(pts, fill=(120, 170, 225, 255))
        gd.line(pts, fill=BLEU + (255,), width=2 * SS, joint="curve")
    petit = grand.resize((PW, PH), Image.LANCZOS)
    img.paste(petit, (0, 0), petit)
    echelle(d, e, 16, PH - 38)
    nord_libre(img, d)
    return img


def photo_massif(o, relief):
    import fond
    import objets
    g = shape(o["zone"])
    x0, y0, x1, y1 = [int(v) for v in g.bounds]
    x1, y1 = x1 + 1, y1 + 1
    masque = objets.raster_polygone(g)[y0:y1, x0:x1]
    h = relief[y0:y1, x0:x1]
    col = fond.couleur_hauteur(np.maximum(h, 0)) * (0.55 + 0.6 * fond.ombrage(np.maximum(h, 0)))[..., None]
    rgb = np.clip(col, 0, 255).astype(np.uint8)
    a = (masque * 255).astype(np.uint8)
    morceau = Image.fromarray(np.dstack([rgb, a]), "RGBA")
    e, ox, oy = ajuster((x0, y0, x1, y1), ZONE)
    taille = (max(1, int(round((x1 - x0) * e))), max(1, int(round((y1 - y0) * e))))
    morceau = morceau.resize(taille, Image.BICUBIC)
    nom, alt = POINTS_CULMINANTS[o["nom"]]
    img, d = cadre_photo(o["nom"], "%s : %s m" % (nom, nombre(alt)))
    img.paste(morceau, (int(round(x0 * e + ox)), int(round(y0 * e + oy))), morceau)
    echelle(d, e, 16, PH - 38)
    nord_libre(img, d)
    return img


def photo_sommet(o):
    rng = np.random.RandomState(o["numero"] * 7919)
    img = Image.new("RGB", (PW, PH))
    ciel = np.zeros((PH, PW, 3))
    t = np.linspace(0, 1, PH)[:, None]
    haut, bas = np.array([70, 120, 190]), np.array([215, 230, 245])
    ciel[:] = (haut * (1 - t) + bas * t)[:, None, :].reshape(PH, 1, 3)
    img = Image.fromarray(ciel.astype(np.uint8))
    d = ImageDraw.Draw(img)
    xs = np.arange(PW + 1)
    # Distant ridge, then the summit itself: a peak whose height says its altitude.
    for plan, (base, amp, coul) in enumerate(((175, 25, (150, 165, 190)), (215, 0, (80, 90, 105)))):
        if plan == 0:
            y = base - amp * (0.5 + 0.5 * np.sin(xs / 23.0 + rng.rand() * 6)) - rng.rand(PW + 1) * 3
        else:
            px = PW / 2 + rng.randint(-25, 25)
            sommet_y = 215 - 60 - 90 * min(o["altitude"], 4800) / 4800.0
            pente_g, pente_d = 0.9 + rng.rand() * 0.6, 0.9 + rng.rand() * 0.6
            y = np.where(xs < px, sommet_y + (px - xs) * pente_g, sommet_y + (xs - px) * pente_d)
            # shoulders and notches along the ridges, never above the summit
            rugosite = np.zeros(PW + 1)
            for k, amp in ((9.0, 7.0), (23.0, 4.0), (5.0, 2.0)):
                rugosite += amp * np.sin(xs / k + rng.rand() * 6.3)
            rugosite *= np.clip(np.abs(xs - px) / 25.0, 0, 1)
            y = np.maximum(y + rugosite, sommet_y + np.abs(xs - px) * 0.3)
            y = np.minimum(y, 240)
        d.polygon([(0, PH)] + [(int(a), float(b)) for a, b in zip(xs, y)] + [(PW, PH)], fill=coul)
        if plan == 1 and o["altitude"] > 2800:
            neige = [(a, float(b)) for a, b in zip(xs, y) if b < sommet_y + 28]
            if len(neige) > 2:
                d.polygon(neige, fill=(240, 244, 250))
    texte_centre(d, 8, o["nom"], police(GRAS, 15), (255, 255, 255))
    f = police(GRAS, 22)
    txt = "%s m" % nombre(o["altitude"])
    l = f.getlength(txt)
    d.text(((PW - l) / 2, PH - 34), txt, font=f, fill=(255, 255, 255), stroke_width=2, stroke_fill=(40, 50, 70))
    d.rectangle([0, 0, PW - 1, PH - 1], outline=(180, 170, 150))
    return img


# ------------------------------------------------------------------ small pictures

def patience():
    """A wide river with a town on its bank, 179 x 119."""
    W, H, S = 179, 119, 4
    img = Image.new("RGB", (W * S, H * S))
    d = ImageDraw.Draw(img)
    for y in range(H * S):
        t = y / (H * S * 0.55)
        c = tuple(int(a * (1 - min(t, 1)) + b * min(t, 1)) for a, b in zip((120, 165, 220), (235, 225, 205)))
        d.line([(0, y), (W * S, y)], fill=c)
    s = lambda p: [(x * S, y * S) for x, y in p]  # noqa: E731
    d.polygon(s([(0, 58), (30, 46), (60, 52), (95, 40), (130, 50), (179, 44), (179, 70), (0, 70)]), fill=(130, 150, 135))
    d.polygon(s([(0, 64), (179, 60), (179, 75), (0, 78)]), fill=(110, 150, 90))
    # town on the far bank
    rng = np.random.RandomState(4)
    x = 20
    while x < 150:
        w = rng.randint(7, 13)
        h = rng.randint(8, 16)
        d.rectangle(s([(x, 66 - h), (x + w, 68)]), fill=(236, 226, 204), outline=(120, 100, 80))
        d.polygon(s([(x - 1, 66 - h), (x + w / 2, 66 - h - 5), (x + w + 1, 66 - h)]), fill=(170, 80, 60))
        for fx in range(x + 2, x + w - 1, 4):
            d.rectangle(s([(fx, 66 - h + 4), (fx + 1.5, 66 - h + 6.5)]), fill=(70, 80, 100))
        x += w + rng.randint(1, 4)
    d.rectangle(s([(86, 36), (94, 66)]), fill=(225, 215, 190), outline=(120, 100, 80))
    d.polygon(s([(85, 36), (90, 20), (95, 36)]), fill=(90, 100, 120))
    # the river, wide, with reflections, and a stone bridge
    d.polygon(s([(0, 70), (179, 67), (179, 104), (0, 110)]), fill=(70, 120, 170))
    for k in range(14):
        yy = 74 + k * 2.4
        d.line(s([(rng.randint(0, 150), yy), (rng.randint(20, 179), yy)]), fill=(110, 160, 205), width=S)
    d.polygon(s([(0, 104), (179, 100), (179, 119), (0, 119)]), fill=(95, 140, 70))
    d.rectangle(s([(118, 61), (179, 74)]), fill=(185, 165, 135), outline=(120, 100, 80))
    for ax in (128, 146, 164):
        d.pieslice(s([(ax - 7, 66), (ax + 7, 82)]), 180, 360, fill=(70, 120, 170))
    for k in range(5):
        d.line(s([(8 + k * 4, 112), (10 + k * 4, 103)]), fill=(60, 110, 50), width=S)
    return img.resize((W, H), Image.LANCZOS)


def lampe(allumee):
    S = 8
    img = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = lambda v: v * S  # noqa: E731
    if allumee:
        for r, a in ((15, 50), (13, 90), (11.5, 140)):
            d.ellipse([s(16 - r), s(13 - r), s(16 + r), s(13 + r)], fill=(255, 230, 90, a))
    verre = (255, 225, 60, 255) if allumee else (200, 200, 195, 255)
    d.ellipse([s(8), s(4), s(24), s(20)], fill=verre, outline=(90, 80, 40, 255) if allumee else (110, 110, 110, 255), width=S)
    d.polygon([(s(11), s(17)), (s(21), s(17)), (s(19.5), s(23)), (s(12.5), s(23))], fill=verre)
    for k in range(3):
        d.rectangle([s(12), s(23 + k * 2.2), s(20), s(24.4 + k * 2.2)], fill=(120, 120, 125, 255))
    d.rectangle([s(14), s(29.5), s(18), s(31)], fill=(70, 70, 75, 255))
    fil = (200, 110, 20, 255) if allumee else (140, 140, 140, 255)
    d.line([(s(13.5), s(18)), (s(14.5), s(12)), (s(16), s(15)), (s(17.5), s(12)), (s(18.5), s(18))], fill=fil, width=S)
    return img.resize((32, 32), Image.LANCZOS)


def passe():
    """Pass icon: two arrows onwards."""
    S = 8
    img = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for dx, c in ((0, (30, 110, 200, 255)), (11, (20, 80, 160, 255))):
        d.polygon([(S * (4 + dx), S * 7), (S * (17 + dx), S * 16), (S * (4 + dx), S * 25)], fill=c)
    return img.resize((32, 32), Image.LANCZOS)


def fleche_fiche(sens, butee):
    """Sheet editor navigation icon: a triangle pointing left (sens -1) or right (1), with a stop bar
    (first and last sheet) or without (previous and next)."""
    S = 8
    img = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    x = (lambda v: v) if sens > 0 else (lambda v: 32 - v)  # noqa: E731
    if butee:
        pointe, base = 24, 6
        d.rectangle([S * min(x(24), x(28)), S * 7, S * max(x(24), x(28)), S * 25], fill=(20, 80, 160, 255))
    else:
        pointe, base = 25, 8
    d.polygon([(S * x(base), S * 6), (S * x(pointe), S * 16), (S * x(base), S * 26)], fill=(30, 110, 200, 255))
    return img.resize((32, 32), Image.LANCZOS)


def fermer_fiche():
    """Sheet editor close icon: an open door and an arrow going out."""
    S = 8
    img = Image.new("RGBA", (32 * S, 32 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = lambda p: [(x * S, y * S) for x, y in p]  # noqa: E731
    d.rectangle([S * 4, S * 3, S * 17, S * 29], fill=(60, 45, 35, 255))
    d.polygon(s([(4, 3), (12, 6), (12, 31), (4, 29)]), fill=(170, 120, 70, 255), outline=(90, 60, 30, 255))
    d.ellipse([S * 9.5, S * 16, S * 11.5, S * 18], fill=(240, 210, 90, 255))
    d.polygon(s([(15, 13), (22, 13), (22, 8.5), (30, 16), (22, 23.5), (22, 19), (15, 19)]), fill=(30, 110, 200, 255))
    return img.resize((32, 32), Image.LANCZOS)


def icone():
    """Program icon: a summit over a river."""
    S = 8
    img = Image.new("RGBA", (64 * S, 64 * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = lambda p: [(x * S, y * S) for x, y in p]  # noqa: E731
    d.rounded_rectangle([S * 2, S * 2, S * 62, S * 62], radius=S * 12, fill=(170, 205, 235, 255),
                        outline=(40, 80, 140, 255), width=S * 2)
    d.polygon(s([(6, 46), (24, 16), (33, 28), (42, 18), (58, 46)]), fill=(150, 120, 90, 255))
    d.polygon(s([(24, 16), (29, 24), (26, 23), (22, 25), (19.5, 23.5)]), fill=(250, 250, 250, 255))
    d.polygon(s([(42, 18), (46, 24), (43, 23), (40, 25), (38.5, 23.5)]), fill=(250, 250, 250, 255))
    d.rounded_rectangle([S * 4, S * 44, S * 60, S * 60], radius=S * 10, fill=(120, 180, 100, 255))
    d.line(s([(8, 58), (20, 52), (34, 55), (46, 49), (58, 50)]), fill=(40, 100, 200, 255), width=S * 4,
           joint="curve")
    return img.resize((64, 64), Image.LANCZOS)


# ------------------------------------------------------------------ sounds

TAUX = 22050


def _env(n, attaque, chute):
    t = np.arange(n) / TAUX
    return np.minimum(1, t / attaque) * np.exp(-t / chute)


def _cloche(f, duree, chute):
    n = int(duree * TAUX)
    t = np.arange(n) / TAUX
    s = (np.sin(2 * np.pi * f * t) + 0.35 * np.sin(2 * np.pi * 2.0 * f * t) * np.exp(-t / (chute / 2))
         + 0.15 * np.sin(2 * np.pi * 3.01 * f * t) * np.exp(-t / (chute / 3)))
    return s * _env(n, 0.004, chute)


def _cuivre(f, duree):
    n = int(duree * TAUX)
    t = np.arange(n) / TAUX
    s = sum((1.0 / k) * np.sin(2 * np.pi * k * f * t) for k in range(1, 7))
    env = np.minimum(1, t / 0.02) * np.minimum(1, (duree - t) / 0.06)
    return s * env * (0.85 + 0.15 * np.sin(2 * np.pi * 5 * t))


def _poser(piste, son, debut):
    i = int(debut * TAUX)
    piste[i:i + len(son)] += son[:len(piste) - i]


def sons():
    sortie = {}
    # right answer: a two-note chime
    p = np.zeros(int(0.7 * TAUX))
    _poser(p, _cloche(880.0, 0.6, 0.22), 0.0)
    _poser(p, _cloche(1318.5, 0.55, 0.25), 0.09)
    sortie["carte_ok.wav"] = p
    # wrong click: a soft low buzz
    n = int(0.32 * TAUX)
    t = np.arange(n) / TAUX
    b = np.sign(np.sin(2 * np.pi * 110 * t)) * 0.5 + np.sin(2 * np.pi * 110 * t) * 0.5
    noyau = np.exp(-np.arange(-30, 31) ** 2 / 120.0)
    b = np.convolve(b, noyau / noyau.sum(), mode="same")
    sortie["carte_er.wav"] = b * np.minimum(1, t / 0.015) * np.minimum(1, (0.32 - t) / 0.08)
    # stage or game won: a little fanfare
    p = np.zeros(int(1.3 * TAUX))
    for i, (f, d0, d) in enumerate(((523.25, 0.0, 0.14), (659.25, 0.15, 0.14), (783.99, 0.30, 0.14),
                                    (1046.5, 0.45, 0.7))):
        _poser(p, _cuivre(f, d), d0)
    _poser(p, 0.5 * _cuivre(659.25, 0.7), 0.45)
    _poser(p, 0.5 * _cuivre(783.99, 0.7), 0.45)
    sortie["carte_ga.wav"] = p
    # loss: a falling phrase
    p = np.zeros(int(1.35 * TAUX))
    for f, d0 in ((392.0, 0.0), (349.23, 0.25), (311.13, 0.5), (261.63, 0.75)):
        _poser(p, _cloche(f, 0.6, 0.3 if f > 262 else 0.45), d0)
    sortie["carte_pe.wav"] = p
    # page turn: a short swish of filtered noise
    rng = np.random.RandomState(11)
    n = int(0.3 * TAUX)
    t = np.arange(n) / TAUX
    bruit = rng.randn(n)
    k = np.ones(6) / 6
    bruit = np.convolve(bruit, k, mode="same") - np.convolve(bruit, np.ones(40) / 40, mode="same")
    env = np.sin(np.pi * np.clip(t / 0.3, 0, 1)) ** 2 * (1 + 0.6 * np.sin(2 * np.pi * 9 * t))
    sortie["carte_hl.wav"] = bruit * env
    return sortie


def ecrire_wav(chemin, s, crete=0.6):
    s = np.asarray(s, float)
    s = s / (np.abs(s).max() or 1) * crete
    fondu = min(len(s), int(0.005 * TAUX))
    s[-fondu:] *= np.linspace(1, 0, fondu)
    with wave.open(chemin, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAUX)
        w.writeframes((s * 32767).astype("<i2").tobytes())
