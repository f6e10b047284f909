#pragma once
// The compact sanitary certificates of Pelundo (edible and inedible forms),
// Cordeva, KXTBeef and LRWAlimentos on the host's certificate screen printer:
// N item lines from line B, the observation after them as "OBS: " lines
// completed with "*" to the form's width, the free lines of the area crossed
// with "*", and the form's own closing block on every page. The whole
// selection's batches carry the certificate before the first item prints.
// Cordeva's form needs a job of 51 lines by 156 columns.
class TF_CertificadoInspecao;

void ImprimeCertificadoSanitarioPelundo(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioCordeva(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioKXTBeef(TF_CertificadoInspecao& f);
void ImprimeCertificadoSanitarioLRWAlimentos(TF_CertificadoInspecao& f);
// Registers the four under their routine names, for orderpatch's exports.
void RegistraLayoutsCertificadoSanitarioCompacto();
