#pragma once
// The memo-line sanitary certificates of Abrenta, Abrenta's Para plant and
// Marvosa on the host's certificate screen: ten (Para: fourteen) product
// lines from the form's first line, a row of "*" after them, the observation
// (the screen's memo and the current order's certificate observation joined)
// in lines of the form's width, and the form's closing block on every page.
// None writes into the batches.
class TF_CertificadoInspecao;

// Abrenta: on RDprint1 (the default pitch of RDprint2 becomes 17 cpi); the
// observation runs on in lines of 126 characters, then "Temp.: "; the page
// totals only in the last closing block.
void ImprimeCertificadoSanitarioAbrenta(TF_CertificadoInspecao& f);
// Abrenta Para: on RDprint2 at 17 cpi, fourteen lines a page, up to three
// observation lines of 126 characters, every page with its own totals.
void ImprimeCertificadoSanitarioAbrentaPara(TF_CertificadoInspecao& f);
// Marvosa: sets RDprint1 to 44 x 94 at 10 cpi; up to three observation lines
// of 86 characters, no totals; without a date on the screen the company's
// billing date, today when the database has none.
void ImprimeCertificadoSanitarioMarvosa(TF_CertificadoInspecao& f);
// Registers the three under their routine names, for orderpatch's exports.
void RegistraLayoutsCertificadoSanitarioAbrenta();
