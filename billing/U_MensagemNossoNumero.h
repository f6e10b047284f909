#pragma once
// The nosso-número range check of bank slips. The slip's number comes from a
// range the bank assigns, kept per bank or per current account; the check
// warns when the range is about to end or has ended and tells the caller
// whether it has ended. It uses no state of the billing screen, so the slip
// generation calls it for every title whether the screen is open or not.
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

// The warning shown when the range ends or is about to end.
class TF_MensagemNossoNumero : public TF_Single_Form5 {
public:
  explicit TF_MensagemNossoNumero(ui::Component* owner);

  ui::Label* lblMensagem;
  ui::Label* lblObservacao;
  ui::Button* btnOk;

  // The current account the message is about.
  db::Value SeqNumeroConta;
};

// True when the range of the bank (numbering "B") or of the current account
// (numbering "C") has ended: the next number lies beyond NOSSO_NUMERO_FIM.
// False when there is nothing to judge (no row, no end of range). Shows the
// "acabou!" dialog from the range's last number on, and the "está acabando!!"
// dialog inside the warning margin when FLAG_MENSAGEM is 1.
// A failure of the query or of the dialog reaches the caller (db::DbError or
// the exception raised), so no slip is made on a check that did not run.
bool AcabouFaixaNN(const db::Value& codigoBanco, const db::Value& seqContaCorrente);

// The texts of the two dialogs (numbers in the machine's number format).
std::string TextoFaixaAcabou(bool numeracaoPorBanco, const std::string& nomeConta, double proximo, double fim,
                             const std::string& nomeBanco);
std::string TextoFaixaAcabando(bool numeracaoPorBanco, const std::string& nomeConta, double proximo, double fim,
                               const std::string& nomeBanco);

// Shows TF_MensagemNossoNumero modally with the message for the account and
// releases it.
void ExibeMensagemNossoNumero(const std::string& mensagem, const db::Value& seqConta);

// The first result when the two values are equal, else the second.
db::Value Iif(const db::Value& valor1, const db::Value& valor2, const db::Value& resultado1,
              const db::Value& resultado2);
