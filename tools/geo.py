"""Geographic sources and the map frame (Lambert-93, 1060 m per pixel)."""
import os
import subprocess
import glob
import numpy as np
from pyproj import Transformer

LARGEUR, HAUTEUR = 1141, 1029
X0, Y0, METRES = 66000.0, 7124000.0, 1060.0
REGION = "-R-6.5/11.7/40.6/51.7"

_vers_l93 = Transformer.from_crs(4326, 2154, always_xy=True)
_vers_geo = Transformer.from_crs(2154, 4326, always_xy=True)


def projeter(lon, lat):
    """lon/lat (degrees) -> map pixel coordinates (float, pixel corner origin)."""
    X, Y = _vers_l93.transform(np.asarray(lon, float), np.asarray(lat, float))
    return (X - X0) / METRES, (Y0 - Y) / METRES


def deprojeter(px, py):
    X = X0 + np.asarray(px, float) * METRES
    Y = Y0 - np.asarray(py, float) * METRES
    return _vers_geo.transform(X, Y)


def dossier_cache():
    d = os.environ.get("VALDORINE_CACHE") or os.path.join(
        os.path.expanduser("~"), ".cache", "valdorine-carte")
    os.makedirs(d, exist_ok=True)
    return d


def _gmt(args, sortie):
    chemin = os.path.join(dossier_cache(), sortie)
    if not os.path.exists(chemin) or os.path.getsize(chemin) == 0:
        with open(chemin + ".tmp", "wb") as f:
            subprocess.run(["gmt"] + args, stdout=f, check=True, cwd=dossier_cache())
        os.replace(chemin + ".tmp", chemin)
    return chemin


def lire_multisegments(chemin):
    """GMT multisegment text -> list of (header, Nx2 lon/lat array)."""
    morceaux, entete, pts = [], "", []
    with open(chemin) as f:
        for ligne in f:
            if ligne.startswith(">"):
                if len(pts) > 1:
                    morceaux.append((entete, np.array(pts)))
                entete, pts = ligne.strip(), []
            elif ligne.strip() and not ligne.startswith("#"):
                a, b = ligne.split()[:2]
                pts.append((float(a), float(b)))
    if len(pts) > 1:
        morceaux.append((entete, np.array(pts)))
    return morceaux


def cote():
    return lire_multisegments(_gmt(["coast", REGION, "-Df", "-W1/0.1p", "-M"], "cote.txt"))


def lacs_gshhg():
    return lire_multisegments(_gmt(["coast", REGION, "-Df", "-W2/0.1p", "-M"], "lacs.txt"))


def frontieres():
    return lire_multisegments(_gmt(["coast", REGION, "-Df", "-N1/0.1p", "-M"], "frontieres.txt"))


def rivieres(niveau):
    return lire_multisegments(_gmt(["coast", REGION, "-Df", "-I%d/0.1p" % niveau, "-M"],
                                   "rivieres%d.txt" % niveau))


def contour_france():
    return lire_multisegments(_gmt(["coast", "-EFR", "-M"], "france.txt"))


def masque_terre():
    """(lons, lats, grid) of 0 sea, 1 land, 2 lake, every 0.004 degree."""
    import netCDF4
    chemin = os.path.join(dossier_cache(), "terre.nc")
    if not os.path.exists(chemin):
        subprocess.run(["gmt", "grdlandmask", REGION, "-I0.004", "-Df",
                        "-N0/1/2/1/2", "-rp", "-G" + chemin], check=True, cwd=dossier_cache())
    with netCDF4.Dataset(chemin) as d:
        return np.array(d["lon"][:]), np.array(d["lat"][:]), np.array(d["z"][:])


def etopo5():
    """(lons -180..180, lats ascending, heights) from Ferret's ETOPO5."""
    import netCDF4
    chemin = "/usr/share/ferret-vis/data/etopo5.cdf"
    if not os.path.exists(chemin):
        raise SystemExit("etopo5.cdf introuvable : apt-get install ferret-datasets")
    with netCDF4.Dataset(chemin) as d:
        noms = list(d.variables)
        vlon = [n for n in noms if n.upper().startswith("ETOPO05_X") or n.lower() in ("lon", "x")]
        vlat = [n for n in noms if n.upper().startswith("ETOPO05_Y") or n.lower() in ("lat", "y")]
        vz = [n for n in noms if n not in vlon + vlat and d[n].ndim == 2][0]
        lon = np.array(d[vlon[0]][:], float)
        lat = np.array(d[vlat[0]][:], float)
        z = np.array(d[vz][:], float)
    lon = np.where(lon > 180, lon - 360, lon)
    ordre = np.argsort(lon)
    lon, z = lon[ordre], z[:, ordre]
    if lat[0] > lat[-1]:
        lat, z = lat[::-1], z[::-1]
    return lon, lat, z


def fleuves_nommes():
    """Natural Earth 10 m rivers (name, list of lon/lat arrays) from libmagics++-data."""
    import shapefile
    nom = "ne_10m_rivers_lake_centerlines.shp"
    candidats = glob.glob("/usr/share/magics/10m/" + nom)
    cache = dossier_cache()
    candidats += glob.glob(os.path.join(cache, "magics", "usr/share/magics/10m/" + nom))
    if not candidats:
        subprocess.run(["apt-get", "download", "libmagics++-data"], cwd=cache, check=True)
        deb = sorted(glob.glob(os.path.join(cache, "libmagics++-data_*.deb")))[-1]
        subprocess.run(["dpkg", "-x", deb, os.path.join(cache, "magics")], check=True)
        candidats = glob.glob(os.path.join(cache, "magics", "usr/share/magics/10m/" + nom))
    r = shapefile.Reader(candidats[0], encoding="latin-1")
    sortie = []
    for forme, rec in zip(r.shapes(), r.records()):
        b = forme.bbox
        if b[2] < -6.5 or b[0] > 11.7 or b[3] < 40.6 or b[1] > 51.7:
            continue
        parts = list(forme.parts) + [len(forme.points)]
        for i in range(len(parts) - 1):
            p = np.array(forme.points[parts[i]:parts[i + 1]])
            if len(p) > 1:
                sortie.append((rec["name"], p))
    return sortie
