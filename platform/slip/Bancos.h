#pragma once
// Per-bank rules of the slips a payee prints itself: the 25-digit free field
// of the bar code, the "nosso número" with its check digit(s) as printed,
// and the agency / payee-code box, from each bank's published collection
// manual. A bank whose rules are not public is refused, never guessed.
#include <QString>

#include "platform/slip/Titulo.h"

namespace slip {

// "1" -> "001"; 107 and 741 collect as 237.
QString CodigoBanco3(const QString& codigo);

// Check digit of the bank code printed beside it ("237-2").
QString DigitoBanco(const QString& banco3);

// The bank's name as the slip prints it ("Bradesco"); the code itself for
// a bank without rules here.
QString NomeBanco(const QString& banco3);

// True when the bank has rules here.
bool BancoSuportado(const QString& codigo);

// The printed fields and free field of the title's bank; SlipError for a
// bank without public rules, a field that does not fit or holds letters, a
// blank or zero nosso número or payee code, or CAIXA's old form.
CamposBanco CamposDoBanco(const DadosTitulo& t);

// Check digits, exposed for the tables of published examples.
QString DvNossoNumeroBancoBrasil(const QString& nn);                 // mod 11, weights 9..2, 10 -> X
QString DvNossoNumeroSantander(const QString& nn12);
QString DvNossoNumeroCaixa(const QString& nn17);
QString DvNossoNumeroBradesco(const QString& carteira2, const QString& nn11);  // 0..9 or P
int DacItau(const QString& agencia4, const QString& conta5, const QString& carteira3,
            const QString& nn8);
QString DvNossoNumeroSicoob(const QString& cooperativa4, const QString& cliente,
                            const QString& nn7);
QString DvsNossoNumeroBanestes(const QString& nn8);                 // two digits
QString DvsChaveAsbace(const QString& chave23);                     // two digits
QString DvNossoNumeroSafra(const QString& nn8);
QString NossoNumeroHsbcCnr(const QString& numero13, const QString& cedente7,
                           const QDate& vencimento, int tipoIdentificador);  // 16 digits
QString DvNossoNumeroHsbcCsb(const QString& nn10);

}  // namespace slip
