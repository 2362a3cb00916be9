#pragma once
// Revision mode: every object of one stage named on the whole-width map, a click opening its sheet.
class EcranPrincipal;

// c: 1 rivers and lakes, 2 mountains and summits.
void LancerRévision(EcranPrincipal& f, int c);
