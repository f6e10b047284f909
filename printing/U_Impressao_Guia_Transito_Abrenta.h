#pragma once
// The memo-line transit guides of Abrenta, Abrenta's Para plant, Lusterna and
// Bralmira on the certificate screen's second printer at 17 cpi: the items of
// a page, a row of "*", then the lines of the observation (the screen's memo
// joined with the first order's certificate observation) each after "OBS:"
// on the first line and at the top of a page, and the form's closing block
// with that page's totals. They print from a copy of the memo: the screen's
// memo is never changed. None writes into the batches.
#include <string>

class TF_CertificadoInspecao;

// Abrenta: ten items a page from line 15, memo lines widened to 72.
void ImprimeGuiaTransitoAbrenta(TF_CertificadoInspecao& f);
// Abrenta Para: fourteen items a page from line 15, memo lines widened to 72.
void ImprimeGuiaTransitoAbrentaPara(TF_CertificadoInspecao& f);
// Lusterna: ten items a page from line 14, memo lines cut at 72; the date is
// the first invoice's once the company's billing date can be read, else today.
void ImprimeGuiaTransitoLusterna(TF_CertificadoInspecao& f);
// Bralmira: 68 lines at eight an inch, nineteen items a page from line 19
// counted in packages, memo lines widened to 74; the screen's DIVERSOS
// decision is cleared after the guide.
void ImprimeGuiaTransitoBralmira(TF_CertificadoInspecao& f);

// The federal inspection numbers of the Lusterna and Bralmira plants printed
// on their forms: the installation's settings SIF_LUSTERNA and SIF_BRALMIRA
// of TALVO.CONFIG_TALVO (empty when not set).
std::string SifPlanta(const char* configuracao);

// Registers the four under their routine names, for orderpatch's exports.
void RegistraLayoutsGuiaTransitoAbrenta();
