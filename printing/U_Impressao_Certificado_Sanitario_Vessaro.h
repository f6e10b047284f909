#pragma once
// The full sanitary certificates of the Vessaro firm and its plants (Vessaro,
// Talpeda, Morvilo, VessaroQuarne), of Ternilo and of Belqui, and the
// transit guides of the same frame: the edible or
// inedible form chosen from the current order's products, one item line per
// report row with that row's batches written first, page totals, the
// observation at the foot of the item area with "x" fillers above it, and a
// complete closing block on every page.
//
// The observation is sized from the text that prints at that place (the
// first row's under the first page's items, the last row's on the last
// page) and runs on to further pages when it does not fit, so the print
// always ends and every character prints.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioVessaro(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioVessaroTalpeda(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioVessaroMorvilo(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioVessaroQuarne(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioTernilo(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioBelqui(TF_CertificadoInspecao& f);
// The transit guides of Vessaro, Talpeda, VessaroQuarne and Fenzola on the
// same frame: the first row's order and product carry the guide, written
// once before the first line; Fenzola sets its own page.
void ImprimeGuiaTransitoVessaro(TF_CertificadoInspecao& f);
void ImprimeGuiaTransitoVessaroTalpeda(TF_CertificadoInspecao& f);
void ImprimeGuiaTransitoVessaroQuarne(TF_CertificadoInspecao& f);
void ImprimeGuiaTransitoFenzola(TF_CertificadoInspecao& f);
// Registers the ten under their routine names, for orderpatch's exports.
void RegistraLayoutsCertificadoSanitarioCompleto();
