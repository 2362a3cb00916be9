#!/usr/bin/python3
"""Makes the map, the hit map, the markers, the photos, the small pictures and
the sounds of Valdorine. Run from anywhere: /usr/bin/python3 tools/generer.py"""
import argparse
import json
import math
import os
import sys
import time

import numpy as np
from PIL import Image
from shapely.geometry import LineString, Point, Polygon, MultiPolygon, mapping, shape

ICI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ICI)
import geo  # noqa: E402
import donnees  # noqa: E402

DEPOT = os.path.dirname(ICI)
RES = os.path.join(DEPOT, "resources")
IMAGES = os.path.join(RES, "images")
JSON_OBJETS = os.path.join(ICI, "objets.json")
W, H = geo.LARGEUR, geo.HAUTEUR


def journal(*a):
    print(time.strftime("%H:%M:%S"), *a, flush=True)


def lire_noms():
    """Names of the object rows, kept as the text table has them."""
    noms = {}
    with open(os.path.join(RES, "textes", "objets.txt"), encoding="utf-8") as f:
        for ligne in f:
            if ligne.startswith("#") or "=" not in ligne:
                continue
            ident, texte = ligne.rstrip("\n").split("=", 1)
            noms[int(ident)] = texte.split("#")[0]
    return noms


def arrondir(p):
    return [[round(float(a), 2), round(float(b), 2)] for a, b in p]


def geom_json(g):
    m = mapping(g)
    def r(c):
        if isinstance(c, (list, tuple)) and c and isinstance(c[0], (int, float)):
            return [round(float(c[0]), 2), round(float(c[1]), 2)]
        return [r(x) for x in c]
    return {"type": m["type"], "coordinates": r(m["coordinates"])}


def etape_formes(args):
    """Base map and object shapes."""
    import fond
    import objets
    import reseau
    journal("relief")
    h = fond.relief()
    journal("masques terre/mer")
    terre, lac = fond.masque_terre()
    journal("France")
    france_px = fond.polygones_px(geo.contour_france())
    france = fond.remplir(france_px)
    journal("réseau")
    lignes = reseau.charger_lignes()
    res = reseau.Reseau(lignes)
    cours = objets.cours_fleuves(res)
    lacs, lacs_gshhg = objets.polygones_lacs()
    cote_px = fond.polygones_px(geo.cote())
    corse = objets.corse_terre(objets.lignes_fermees(cote_px))
    journal("massifs")
    massifs = objets.zones_massifs(h, terre, corse)
    noms = lire_noms()

    verifier_fleuves(cours, terre, h)
    liste = []
    for n, (nom, lg, pts) in donnees.FLEUVES.items():
        lignes_n, part = cours[n]
        liste.append({"etape": 1, "numero": n, "nom": noms[2000 + n], "genre": "fleuve",
                      "longueur_km": lg, "part_reseau": round(part, 2),
                      "source": list(pts[0]), "embouchure": list(pts[-1]),
                      "cours": [arrondir(l) for l in lignes_n]})
    for n, (nom, aire, _, _) in donnees.LACS.items():
        liste.append({"etape": 1, "numero": n, "nom": noms[2000 + n], "genre": "lac",
                      "superficie_km2": aire, "contour": geom_json(lacs[n])})
    for n, (nom, genre, _, niveau, _) in donnees.MASSIFS.items():
        liste.append({"etape": 2, "numero": n, "nom": noms[3000 + n], "genre": "massif",
                      "origine": genre, "altitude_min": niveau, "zone": geom_json(massifs[n])})
    for n, (nom, lon, lat, alt) in donnees.SOMMETS.items():
        x, y = geo.projeter(lon, lat)
        verifier_sommet(nom, float(x), float(y), alt, h)
        liste.append({"etape": 2, "numero": n, "nom": noms[3000 + n], "genre": "sommet",
                      "altitude": alt, "lonlat": [lon, lat], "point": [round(float(x), 2), round(float(y), 2)]})
    ecrire_objets(liste)
    journal("objets.json écrit")

    journal("carte")
    largeurs = {0: 1.1, 1: 1.0, 2: 0.85, 3: 0.7, 4: 0.6}
    reseau_dessin = [(p, largeurs[niv]) for niv, p in lignes if niv in largeurs]
    fleuves = [(l, 1.35) for n in cours for l in cours[n][0]]
    lacs_main = [np.array(lacs[n].exterior.coords) for n, v in donnees.LACS.items() if v[3] is not None]
    lacs_bords = [np.array(g.exterior.coords) for g in lacs_gshhg if g.area > 2]
    img = fond.composer(h, terre, lac, france, lacs_bords, lacs_main, reseau_dessin, fleuves,
                        cote_px, fond.polygones_px(geo.frontieres()))
    Image.fromarray(img).save(os.path.join(IMAGES, "carte.png"), optimize=True)
    np.save(os.path.join(geo.dossier_cache(), "relief.npy"), h)
    journal("carte.png écrite")


def ecrire_objets(liste):
    """One object per line: small diffs, readable enough."""
    with open(JSON_OBJETS, "w", encoding="utf-8") as f:
        f.write('{"objets": [\n')
        f.write(",\n".join(json.dumps(o, ensure_ascii=False, separators=(",", ":")) for o in liste))
        f.write("\n]}\n")


def verifier_fleuves(cours, terre, h):
    """Each river starts higher than it ends, and ends where it should: on the coast, at
    the map's edge, or on the course of the river it flows into."""
    from scipy import ndimage
    from shapely.geometry import MultiLineString
    dist_mer = ndimage.distance_transform_edt(terre > 0.5)
    lignes = {n: MultiLineString([l for l in v[0]]) for n, v in cours.items()}
    for n, fin in donnees.FIN_DES_FLEUVES.items():
        nom = donnees.FLEUVES[n][0]
        debut = cours[n][0][0][0]
        bout = cours[n][0][-1][-1]
        hd = h[min(int(debut[1]), H - 1), min(int(debut[0]), W - 1)]
        hf = h[min(int(bout[1]), H - 1), min(int(bout[0]), W - 1)]
        if fin == "mer":
            ecart = dist_mer[min(int(bout[1]), H - 1), min(int(bout[0]), W - 1)]
        elif fin == "cadre":
            ecart = min(bout[1], bout[0], W - bout[0], H - bout[1])
        else:
            ecart = lignes[fin].distance(Point(bout))
        note = "" if ecart <= 3 and hd > hf else "  <-- à vérifier"
        journal("fleuve %-16s source %4d m, fin %4d m, fin à %.1f px de %s%s"
                % (nom, hd, hf, ecart, fin if isinstance(fin, str) else donnees.FLEUVES[fin][0], note))


def verifier_sommet(nom, x, y, alt, h, rayon=8):
    """A summit should sit on the local high ground of the (smoothed) relief."""
    xi, yi = int(x), int(y)
    fen = h[yi - rayon:yi + rayon + 1, xi - rayon:xi + rayon + 1]
    dy, dx = np.unravel_index(np.argmax(fen), fen.shape)
    ecart = np.hypot(dx - rayon, dy - rayon)
    ici = h[yi, xi]
    note = "" if ici >= 0.6 * fen.max() else "  <-- à vérifier"
    journal("sommet %-24s %4d m ; relief ici %4d m, maximum local %4d m à %.0f px%s"
            % (nom, alt, ici, fen.max(), ecart, note))


def charger_objets():
    with open(JSON_OBJETS, encoding="utf-8") as f:
        return json.load(f)["objets"]


def formes_shapely(o):
    if o["genre"] == "fleuve":
        return MultiLineString_(o["cours"])
    if o["genre"] == "lac":
        return shape(o["contour"])
    if o["genre"] == "massif":
        return shape(o["zone"])
    return Point(o["point"])


def MultiLineString_(cours):
    from shapely.geometry import MultiLineString
    return MultiLineString([c for c in cours])


def couches_touches(liste):
    """Label rasters of both layers."""
    import objets
    import marqueurs
    geoms = {(o["etape"], o["numero"]): formes_shapely(o) for o in liste}
    par = {(o["etape"], o["numero"]): o for o in liste}
    c0, rang0 = {}, {}
    for o in liste:
        if o["etape"] != 1:
            continue
        n = o["numero"]
        g = geoms[(1, n)]
        if o["genre"] == "fleuve":
            c0[n] = objets.couvrir(g, objets.R_FLEUVE)
            rang0[n] = 1e9
        else:
            c0[n] = objets.couvrir(g, objets.R_LAC)
            rang0[n] = g.area
    e0 = objets.carte_couche(c0, rang0.get, lambda n, x, y: geoms[(1, n)].distance(Point(x, y)))
    c1, rang1 = {}, {}
    for o in liste:
        if o["etape"] != 2:
            continue
        n = o["numero"]
        g = geoms[(2, n)]
        if o["genre"] == "massif":
            c1[n] = objets.couvrir(g, 0)
            rang1[n] = 1 + g.area
        else:
            impose = donnees.OFFSETS_IMPOSES.get((2, n))
            sx, apex = marqueurs.position_triangle(o, impose)
            tri = Polygon(marqueurs.triangle(sx, apex))
            c1[n] = objets.couvrir(g.buffer(objets.R_SOMMET, 32).union(tri), 0)
            rang1[n] = 0
    e1 = objets.carte_couche(c1, rang1.get, lambda n, x, y: geoms[(2, n)].distance(Point(x, y)))
    return e0, e1


def points_reference(liste, couches):
    """One map point per object where the hit map must find it."""
    from scipy import ndimage
    ref = []
    for o in liste:
        c, n = o["etape"] - 1, o["numero"]
        m = couches[c] == n
        prof = ndimage.distance_transform_edt(m)
        if o["genre"] == "sommet":
            x, y = int(o["point"][0]), int(o["point"][1])
        elif o["genre"] == "fleuve":
            pts = [p for l in o["cours"] for p in l]
            cand = [(prof[int(q[1]), int(q[0])], i) for i, q in enumerate(pts)
                    if 0 <= int(q[0]) < W and 0 <= int(q[1]) < H]
            best = max(cand, key=lambda t: (t[0], -abs(t[1] - len(pts) / 2)))
            x, y = int(pts[best[1]][0]), int(pts[best[1]][1])
        else:
            y, x = np.unravel_index(np.argmax(prof), prof.shape)
        ref.append({"etape": o["etape"], "numero": n, "nom": o["nom"], "x": int(x), "y": int(y)})
    return ref


def etape_points(args):
    """Hit map torvane.pts and the reference points."""
    import pts
    liste = charger_objets()
    journal("zones de clic")
    e0, e1 = couches_touches(liste)
    chemin = os.path.join(RES, "torvane.pts")
    comptes = pts.ecrire(chemin, [e0, e1])
    journal("torvane.pts : couche 0 %d segments / %d lignes, couche 1 %d segments / %d lignes"
            % (comptes[0] + comptes[1]))
    # Read it back as the program does and compare every pixel.
    t = pts.Tables(chemin)
    for c, e in enumerate((e0, e1)):
        for y in range(H):
            if not np.array_equal(t.ligne(c, y, W), e[y]):
                raise SystemExit("relecture différente, couche %d ligne %d" % (c, y))
    manque = [(o["etape"], o["nom"]) for o in liste if not ((e0, e1)[o["etape"] - 1] == o["numero"]).any()]
    if manque:
        raise SystemExit("objets sans zone : %s" % manque)
    ref = points_reference(liste, (e0, e1))
    for r in ref:
        trouve = t.objet_sous_point(r["etape"] - 1, r["x"], r["y"])
        if trouve != r["numero"]:
            raise SystemExit("point de référence faux : %s trouve %d" % (r["nom"], trouve))
    with open(os.path.join(ICI, "points_reference.json"), "w", encoding="utf-8") as f:
        f.write('{"points": [\n' + ",\n".join(json.dumps(r, ensure_ascii=False) for r in ref) + "\n]}\n")
    np.save(os.path.join(geo.dossier_cache(), "couche0.npy"), e0)
    np.save(os.path.join(geo.dossier_cache(), "couche1.npy"), e1)
    journal("points de référence vérifiés")


def centre_zone(poly, france):
    """The point of a range deepest inside it (inside its French part when it has a
    fair one), for its name."""
    from scipy import ndimage
    import objets
    m = objets.raster_polygone(poly)
    if (m & france).sum() > 0.15 * m.sum():
        m = m & france
    prof = ndimage.distance_transform_edt(m)
    y, x = np.unravel_index(np.argmax(prof), prof.shape)
    return x + 0.5, y + 0.5


def etape_marqueurs(args):
    """Marker pictures and the marker offsets of the object rows. The names of a stage are
    placed together (etiquettes), since revision shows every marker of a stage at once."""
    import marqueurs
    import etiquettes
    import fond
    import pts
    liste = charger_objets()
    for d in ("dep", "inv", "mont", "montinv", "apprentissage"):
        os.makedirs(os.path.join(IMAGES, d), exist_ok=True)
    offsets = {}

    def sauver(dessin, dossier, n, x, y, taille=None):
        img = dessin.rendre(x, y, *(taille or (None, None)))
        img.save(os.path.join(IMAGES, dossier, "%d.png" % n), optimize=True)
        return img

    # Stage 1: the names keep off the other courses and lakes as far as they can.
    objets1 = [o for o in liste if o["etape"] == 1]
    formes = {o["numero"]: marqueurs.dessins_etape1(o) for o in objets1}
    encre = etiquettes.Encre()
    noms = []
    for o in objets1:
        n = o["numero"]
        dep = formes[n][0]
        b = dep.bornes()
        x0, y0 = int(math.floor(b[0])), int(math.floor(b[1]))
        encre.ajouter(n, x0, y0, np.asarray(dep.rendre(x0, y0))[..., 3] > 64)
    encre.finir()
    for o in objets1:
        n = o["numero"]
        nom = etiquettes.Nom(n, o["nom"], marqueurs.NOM_ETAPE1[0], marqueurs.NOM_ETAPE1[3],
                             donnees.OFFSETS_IMPOSES.get((1, n)))
        if o["genre"] == "fleuve":
            etiquettes.candidats_fleuve(nom, marqueurs.lignes_de(o), encre)
        else:
            etiquettes.candidats_lac(nom, marqueurs.contour_de(o))
        noms.append(nom)
    places, bilan = etiquettes.placer(noms, encre)
    journal_bilan("fleuves et lacs", bilan)
    verifier_noms("fleuves et lacs", objets1, places, marqueurs.NOM_ETAPE1, {})
    for o in objets1:
        n = o["numero"]
        impose = donnees.OFFSETS_IMPOSES.get((1, n))
        dep, inv = formes[n]
        marqueurs.nommer(dep, marqueurs.NOM_ETAPE1, o["nom"], places[n])
        x, y = marqueurs.origine(dep, impose)
        a = sauver(dep, "dep", n, x, y)
        sauver(inv, "inv", n, x, y, a.size)
        offsets[(1, n)] = (x, y)

    # Stage 2: no name on a triangle; a range's name on its range.
    objets2 = [o for o in liste if o["etape"] == 2]
    france = fond.remplir(fond.polygones_px(geo.contour_france())) > 0.5
    t = pts.Tables(os.path.join(RES, "torvane.pts"))
    zones = np.array([t.ligne(1, y, W) for y in range(H)])
    formes = {}
    triangles = {}
    for o in objets2:
        n = o["numero"]
        impose = donnees.OFFSETS_IMPOSES.get((2, n))
        formes[n] = marqueurs.dessins_etape2(o, impose)
        if o["genre"] == "sommet":
            triangles[n] = Polygon(marqueurs.triangle(*marqueurs.position_triangle(o, impose)))
    noms = []
    for o in objets2:
        n = o["numero"]
        impose = donnees.OFFSETS_IMPOSES.get((2, n))
        style = marqueurs.NOM_MASSIF if o["genre"] == "massif" else marqueurs.NOM_SOMMET
        nom = etiquettes.Nom(n, o["nom"], style[0], style[3], impose)
        if o["genre"] == "massif":
            centre = centre_zone(shape(o["zone"]), france)
            etiquettes.candidats_massif(nom, n, zones, centre, list(triangles.values()))
        else:
            etiquettes.candidats_sommet(nom, triangles[n], list(triangles.values()))
        noms.append(nom)
    places, bilan = etiquettes.placer(noms)
    journal_bilan("montagnes et sommets", bilan)
    verifier_noms("montagnes et sommets", objets2, places, marqueurs.NOM_SOMMET, triangles,
                  {o["numero"]: marqueurs.NOM_MASSIF for o in objets2 if o["genre"] == "massif"})
    for o in objets2:
        n = o["numero"]
        impose = donnees.OFFSETS_IMPOSES.get((2, n))
        mont, minv, app = formes[n]
        if o["genre"] == "massif":
            marqueurs.nommer(mont, marqueurs.NOM_MASSIF, o["nom"], places[n])
            marqueurs.nommer(app, marqueurs.NOM_MASSIF_APPRENTISSAGE, o["nom"], places[n])
        else:
            marqueurs.nommer(mont, marqueurs.NOM_SOMMET, o["nom"], places[n])
        x, y = marqueurs.origine(mont, impose)
        sauver(mont, "mont", n, x, y)
        if minv is None:
            Image.new("RGBA", (1, 1), (0, 0, 0, 0)).save(os.path.join(IMAGES, "montinv", "%d.png" % n))
        else:
            sauver(minv, "montinv", n, x, y)
        sauver(app, "apprentissage", n, x, y)
        offsets[(2, n)] = (x, y)
    ecrire_offsets(offsets)
    journal("marqueurs écrits")


def verifier_noms(etape, objets, places, style, triangles, styles=None):
    """The names as drawn, pixel by pixel: none on another name, none on a triangle."""
    import marqueurs
    from PIL import ImageDraw
    a_qui = np.full((H, W), -1, np.int32)
    tri = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(tri)
    for n, t in triangles.items():
        d.polygon(list(t.exterior.coords), fill=n)
    tri = np.asarray(tri)
    ennuis = []
    for o in objets:
        n = o["numero"]
        dessin = marqueurs.Dessin()
        marqueurs.nommer(dessin, (styles or {}).get(n, style), o["nom"], places[n])
        b = dessin.bornes()
        x0, y0 = int(math.floor(b[0])), int(math.floor(b[1]))
        m = np.asarray(dessin.rendre(x0, y0))[..., 3] > 40
        ys, xs = np.nonzero(m)
        ys, xs = ys + y0, xs + x0
        dedans = (xs >= 0) & (ys >= 0) & (xs < W) & (ys < H)
        ys, xs = ys[dedans], xs[dedans]
        for autre in set(a_qui[ys, xs].tolist()) - {-1}:
            ennuis.append("nom sur nom : %s / %s" % (o["nom"], next(p["nom"] for p in objets if p["numero"] == autre)))
        for autre in set(tri[ys, xs].tolist()) - {0, n}:
            ennuis.append("nom sur triangle : %s / %s" % (o["nom"], next(p["nom"] for p in objets if p["numero"] == autre)))
        a_qui[ys, xs] = n
    journal("%s, dessinés : %d contacts" % (etape, len(ennuis)))
    for e in ennuis:
        journal("  " + e + "  <-- à vérifier")


def journal_bilan(etape, bilan):
    noms, traits_noms, traits = bilan
    journal("%s : %d noms l'un sur l'autre, %d traits sur un nom, %d traits croisés"
            % (etape, len(noms), len(traits_noms), len(traits)))
    for quoi, paires in (("noms", noms), ("trait sur nom", traits_noms), ("traits", traits)):
        for a, b in paires:
            journal("  %s : %s / %s  <-- à vérifier" % (quoi, a, b))


def ecrire_offsets(offsets):
    chemin = os.path.join(RES, "textes", "objets.txt")
    lignes = []
    with open(chemin, encoding="utf-8") as f:
        for ligne in f:
            if ligne.startswith("#") or "=" not in ligne:
                lignes.append(ligne)
                continue
            ident, texte = ligne.rstrip("\n").split("=", 1)
            i = int(ident)
            cle = (1, i - 2000) if i < 3000 else (2, i - 3000)
            x, y = offsets[cle]
            lignes.append("%d=%s#%d#%d\n" % (i, texte.split("#")[0], x, y))
    with open(chemin, "w", encoding="utf-8") as f:
        f.writelines(lignes)


def etape_revision(args):
    """What revision shows: the map with every named marker of a stage at its offset, in
    the program's stacking order (a later marker above an earlier one)."""
    carte = Image.open(os.path.join(IMAGES, "carte.png")).convert("RGBA")
    offsets = {}
    with open(os.path.join(RES, "textes", "objets.txt"), encoding="utf-8") as f:
        for ligne in f:
            if ligne.startswith("#") or "=" not in ligne:
                continue
            ident, texte = ligne.rstrip("\n").split("=", 1)
            _, x, y = texte.split("#")
            offsets[int(ident)] = (int(x), int(y))
    for base, nb, dossier, sortie in ((2000, 83, "dep", "revision_fleuves.png"),
                                      (3000, 50, "mont", "revision_montagnes.png")):
        img = carte.copy()
        for i in range(1, nb + 1):
            m = Image.open(os.path.join(IMAGES, dossier, "%d.png" % i)).convert("RGBA")
            x, y = offsets[base + i]
            img.alpha_composite(m, (max(x, 0), max(y, 0)), (max(-x, 0), max(-y, 0)))
        img.convert("RGB").save(os.path.join(ICI, sortie), optimize=True)
    journal("revision_fleuves.png et revision_montagnes.png écrites")


def etape_controle(args):
    """The base map with every hit area outlined and named."""
    from scipy import ndimage
    from PIL import ImageDraw, ImageFont
    liste = charger_objets()
    e0 = np.load(os.path.join(geo.dossier_cache(), "couche0.npy"))
    e1 = np.load(os.path.join(geo.dossier_cache(), "couche1.npy"))
    with open(os.path.join(ICI, "points_reference.json"), encoding="utf-8") as f:
        ref = {(r["etape"], r["numero"]): r for r in json.load(f)["points"]}
    fondc = np.asarray(Image.open(os.path.join(IMAGES, "carte.png")).convert("RGB"), float)
    img = fondc * 0.55 + 255 * 0.45

    def bords(e):
        b = np.zeros(e.shape, bool)
        b[:, 1:] |= e[:, 1:] != e[:, :-1]
        b[1:, :] |= e[1:, :] != e[:-1, :]
        return b
    # Ranges tinted, then every outline.
    teintes = {}
    rng = np.random.RandomState(3)
    for n in range(1, 13):
        teintes[n] = rng.randint(80, 230, 3)
    for n, c in teintes.items():
        m = e1 == n
        img[m] = img[m] * 0.55 + c * 0.45
    contour_massifs = bords(np.where(e1 > 12, 0, e1))
    img[ndimage.binary_dilation(contour_massifs)] = (0, 110, 0)
    img[bords(e1) & ((e1 > 12) | (np.roll(e1, 1, 1) > 12) | (np.roll(e1, 1, 0) > 12))] = (90, 0, 90)
    img[(e0 > 0) & (e0 <= 69)] = img[(e0 > 0) & (e0 <= 69)] * 0.6 + np.array([40, 90, 220]) * 0.4
    img[bords(e0) & (e0 > 0)] = (200, 0, 0)
    img[(e0 > 69)] = img[(e0 > 69)] * 0.5 + np.array([0, 200, 220]) * 0.5
    out = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8))
    d = ImageDraw.Draw(out)
    f = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 9)
    for o in liste:
        r = ref[(o["etape"], o["numero"])]
        coul = (160, 0, 0) if o["etape"] == 1 else ((0, 90, 0) if o["genre"] == "massif" else (90, 0, 90))
        d.ellipse([r["x"] - 1, r["y"] - 1, r["x"] + 1, r["y"] + 1], fill=coul)
        d.text((r["x"] + 3, r["y"] - 5), o["nom"], font=f, fill=coul, stroke_width=1, stroke_fill=(255, 255, 255))
    out.save(os.path.join(ICI, "controle_carte.png"), optimize=True)
    journal("controle_carte.png écrite")


def etape_photos(args):
    """One illustration per object, 198 x 245."""
    import illustrations as il
    liste = charger_objets()
    chemin_relief = os.path.join(geo.dossier_cache(), "relief.npy")
    if os.path.exists(chemin_relief):
        relief = np.load(chemin_relief)
    else:
        import fond
        relief = fond.relief()
    d = os.path.join(IMAGES, "photo")
    os.makedirs(d, exist_ok=True)
    for o in liste:
        fabrique = {"fleuve": il.photo_fleuve, "lac": il.photo_lac, "sommet": il.photo_sommet}.get(o["genre"])
        img = il.photo_massif(o, relief) if fabrique is None else fabrique(o)
        emplacement = o["numero"] if o["etape"] == 1 else 100 + o["numero"]
        img.save(os.path.join(d, "%d.jpg" % emplacement), quality=86, optimize=True)
    journal("photos écrites")


def etape_petits(args):
    import illustrations as il
    il.patience().save(os.path.join(IMAGES, "patience.png"), optimize=True)
    il.lampe(True).save(os.path.join(IMAGES, "lampe_allumee.png"), optimize=True)
    il.lampe(False).save(os.path.join(IMAGES, "lampe_eteinte.png"), optimize=True)
    il.passe().save(os.path.join(IMAGES, "passe.png"), optimize=True)
    il.icone().save(os.path.join(IMAGES, "icone.png"), optimize=True)
    fiches = os.path.join(IMAGES, "fiches")
    os.makedirs(fiches, exist_ok=True)
    for nom, sens, butee in (("premiere", -1, True), ("precedente", -1, False),
                             ("suivante", 1, False), ("derniere", 1, True)):
        il.fleche_fiche(sens, butee).save(os.path.join(fiches, nom + ".png"), optimize=True)
    il.fermer_fiche().save(os.path.join(fiches, "fermer.png"), optimize=True)
    journal("petites images écrites")


def etape_sons(args):
    import illustrations as il
    d = os.path.join(RES, "sons")
    os.makedirs(d, exist_ok=True)
    for nom, s in il.sons().items():
        il.ecrire_wav(os.path.join(d, nom), s)
    journal("sons écrits")


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("etapes", nargs="*", default=["formes", "points", "marqueurs", "revision", "photos",
                                                 "petits", "sons", "controle"])
    args = p.parse_args()
    os.makedirs(IMAGES, exist_ok=True)
    for e in args.etapes:
        globals()["etape_" + e](args)


if __name__ == "__main__":
    main()
