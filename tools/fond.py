"""Base map: sea, relief, France and its neighbours, coastline, borders, lakes, rivers."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter
from scipy import ndimage
import geo

W, H = geo.LARGEUR, geo.HAUTEUR


def grille_lonlat(echelle=1):
    xs = (np.arange(W * echelle) + 0.5) / echelle
    ys = (np.arange(H * echelle) + 0.5) / echelle
    gx, gy = np.meshgrid(xs, ys)
    lon, lat = geo.deprojeter(gx, gy)
    return lon, lat


def echantillonner(lons, lats, grille, lon, lat, ordre=1):
    """Sample a regular lon/lat grid (ascending axes) at lon/lat points."""
    i = (lat - lats[0]) / (lats[1] - lats[0])
    j = (lon - lons[0]) / (lons[1] - lons[0])
    return ndimage.map_coordinates(grille, [i, j], order=ordre, mode="nearest")


DECALAGE_ETOPO = (1.0, -0.25)  # cells east, north
# Blocks of ETOPO5 cells that read as flat lowland in the middle of mountains (behind
# Nice, and in Cantabria): lon0, lon1, lat0, lat1 in the file's own coordinates.
PLAQUES_PLATES = [(6.90, 7.45, 43.55, 44.02), (-4.75, -2.12, 43.05, 43.45)]


def reboucher_plaques(lons, lats, z):
    """Refill the flat blocks from the cells around them (harmonic fill, sea left alone)."""
    z = z.astype(float).copy()
    tl, ta, m = geo.masque_terre()
    LO, LA = np.meshgrid(lons + DECALAGE_ETOPO[0] / 12.0, lats + DECALAGE_ETOPO[1] / 12.0)
    terre = echantillonner(tl, ta, m, LO, LA, ordre=0) == 1
    trou = np.zeros(z.shape, bool)
    for lo0, lo1, la0, la1 in PLAQUES_PLATES:
        j = (lons >= lo0) & (lons <= lo1)
        i = (lats >= la0) & (lats <= la1)
        bloc = np.zeros(z.shape, bool)
        bloc[np.ix_(i, j)] = True
        trou |= bloc & terre & (z < 50)
    z[trou] = np.nan
    valeurs = np.where(trou, np.nanmean(z), z)
    for _ in range(300):
        voisins = (np.roll(valeurs, 1, 0) + np.roll(valeurs, -1, 0) + np.roll(valeurs, 1, 1)
                   + np.roll(valeurs, -1, 1)) / 4
        valeurs[trou] = voisins[trou]
    return valeurs


def relief():
    """Height in metres at every pixel centre, smoothed out of ETOPO5's 9 km cells."""
    lons, lats, z = geo.etopo5()
    sel_j = (lons > -9) & (lons < 14)
    sel_i = (lats > 39) & (lats < 53)
    lons, lats, z = lons[sel_j], lats[sel_i], z[np.ix_(sel_i, sel_j)]
    z = reboucher_plaques(lons, lats, z)
    # This copy of ETOPO5 sits about one cell west and a quarter cell north of the
    # GSHHG coastline and of the summits: shift it back (fitted on both).
    lons = lons + DECALAGE_ETOPO[0] / 12.0
    lats = lats + DECALAGE_ETOPO[1] / 12.0
    lon, lat = grille_lonlat()
    h = echantillonner(lons, lats, z, lon, lat, ordre=3)
    return ndimage.gaussian_filter(h, 1.2)


def masque_terre(echelle=3):
    """Fraction of land (not sea, not lake) and of lake in each pixel."""
    lons, lats, m = geo.masque_terre()
    lon, lat = grille_lonlat(echelle)
    v = echantillonner(lons, lats, m, lon, lat, ordre=0)
    terre = (v == 1).astype(float).reshape(H, echelle, W, echelle).mean(axis=(1, 3))
    lac = (v == 2).astype(float).reshape(H, echelle, W, echelle).mean(axis=(1, 3))
    return terre, lac


def polygones_px(morceaux):
    sortie = []
    for _, p in morceaux:
        x, y = geo.projeter(p[:, 0], p[:, 1])
        sortie.append(np.column_stack([x, y]))
    return sortie


def remplir(polys, echelle=3):
    img = Image.new("L", (W * echelle, H * echelle), 0)
    d = ImageDraw.Draw(img)
    for p in polys:
        if len(p) >= 3:
            d.polygon([(float(a) * echelle, float(b) * echelle) for a, b in p], fill=255)
    return np.asarray(img.resize((W, H), Image.LANCZOS), float) / 255.0


def tracer(lignes, largeur, echelle=4):
    """Antialiased coverage (0..1) of polylines given in pixel coordinates."""
    img = Image.new("L", (W * echelle, H * echelle), 0)
    d = ImageDraw.Draw(img)
    for p, l in lignes:
        pts = [(float(a) * echelle, float(b) * echelle) for a, b in p]
        lw = max(1, int(round(l * echelle)))
        if len(pts) >= 2:
            d.line(pts, fill=255, width=lw, joint="curve")
            r = lw / 2.0
            for a, b in (pts[0], pts[-1]):
                d.ellipse([a - r, b - r, a + r, b + r], fill=255)
    return np.asarray(img.resize((W, H), Image.BOX), float) / 255.0


# Height colours: green lowlands to browns and light grey on the high Alps.
PALIER = [(-10, (150, 185, 120)), (0, (160, 196, 128)), (100, (186, 211, 142)), (250, (218, 224, 160)),
          (500, (232, 216, 160)), (800, (219, 190, 135)), (1200, (196, 160, 112)),
          (1800, (172, 140, 108)), (2500, (186, 172, 160)), (3500, (232, 230, 228))]


def couleur_hauteur(h):
    hs = np.array([p[0] for p in PALIER], float)
    cs = np.array([p[1] for p in PALIER], float)
    return np.stack([np.interp(h, hs, cs[:, k]) for k in range(3)], axis=-1)


def ombrage(h):
    gy, gx = np.gradient(h * 0.004)  # exaggerated: 1060 m cells, gentle relief
    pente = np.pi / 2 - np.arctan(np.hypot(gx, gy))
    aspect = np.arctan2(-gx, gy)
    az, alt = np.radians(315), np.radians(45)
    o = np.sin(alt) * np.sin(pente) + np.cos(alt) * np.cos(pente) * np.cos(az - aspect)
    return np.clip(o, 0, 1)


MER = np.array([170, 205, 235], float)
MER_PROFONDE = np.array([140, 182, 222], float)
EAU = np.array([120, 170, 225], float)
TRAIT_EAU = np.array([40, 95, 190], float)


def composer(h, terre, lac, france, lacs_px, lacs_main_px, reseau, fleuves, cotes_px, frontieres_px):
    """Builds the RGB picture (uint8) from the layers, all in pixel space."""
    col = couleur_hauteur(np.maximum(h, 0))
    o = ombrage(np.maximum(h, 0))
    lum = 0.55 + 0.6 * o
    terre_rgb = np.clip(col * lum[..., None], 0, 255)
    # Neighbours washed out towards a pale grey so that France stands out.
    gris = terre_rgb.mean(axis=-1, keepdims=True)
    voisin = 0.35 * (0.5 * terre_rgb + 0.5 * gris) + 0.65 * 236
    terre_rgb = france[..., None] * terre_rgb + (1 - france[..., None]) * voisin
    # Sea: a touch darker offshore.
    dist = ndimage.distance_transform_edt(terre < 0.5)
    f = np.clip(dist / 40.0, 0, 1)[..., None]
    mer = MER * (1 - f) + MER_PROFONDE * f
    img = terre[..., None] * terre_rgb + (1 - terre[..., None]) * mer
    # Lakes from the land mask, plus the lakes drawn by hand.
    lac_tot = np.clip(lac + remplir(lacs_main_px), 0, 1)
    eau_pale = EAU * 0.8 + 255 * 0.2
    img = img * (1 - lac_tot[..., None]) + eau_pale * lac_tot[..., None]
    # Borders (land only), coastline, lake shores, rivers.
    b = tracer([(p, 1.3) for p in frontieres_px], 1.3) * (terre > 0.5)
    img = img * (1 - 0.75 * b[..., None]) + np.array([120, 60, 110]) * 0.75 * b[..., None]
    c = tracer([(p, 1.0) for p in cotes_px], 1.0)
    img = img * (1 - 0.8 * c[..., None]) + np.array([60, 100, 150]) * 0.8 * c[..., None]
    r = tracer([(p, l) for p, l in reseau], 1)
    img = img * (1 - r[..., None]) + TRAIT_EAU * r[..., None]
    r = tracer(fleuves, 1)
    img = img * (1 - r[..., None]) + TRAIT_EAU * r[..., None]
    bord = tracer([(p, 1.0) for p in lacs_px + lacs_main_px], 1.0)
    img = img * (1 - 0.9 * bord[..., None]) + TRAIT_EAU * 0.9 * bord[..., None]
    return np.clip(img + 0.5, 0, 255).astype(np.uint8)
