/*
 * Checks whether the next bank slip number still fits the assigned range and warns the user in a
 * modal dialog. AcabouFaixaNN reads the counter and the range in one query, compares them, and has
 * TextoFaixaAcabou or TextoFaixaAcabando build the text that ExibeMensagemNossoNumero shows. The
 * dialog blocks until it is closed, so the result reaches the caller only after the user has
 * answered. Nothing here advances the counter.
 */
#include "billing/U_MensagemNossoNumero.h"

#include <memory>

#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace {

// One row for the bank and account: the counter belongs to the bank ("B",
// also when unset) or to the account ("C"); the range is the account's.
const char* kSqlFaixa =
    "/*PRG# 4405*/\n"
    "select nvl(b.tipo_numeracao_boleto, 'B') tipo_numeracao_boleto,\n"
    "       decode(nvl(b.tipo_numeracao_boleto, 'B'), 'C', nvl(cc.numero_boleto, 0),\n"
    "              nvl(b.numero_boleto, 0)) numero_boleto,\n"
    "       b.nome nome_banco,\n"
    "       cc.numero_conta || '-' || cc.digito || '(' || cc.nome || ')' nome_conta,\n"
    "       cc.nosso_numero_ini,\n"
    "       cc.nosso_numero_fim,\n"
    "       cc.flag_mensagem,\n"
    "       cc.quantidade_resta_msg\n"
    "  from talvo_fin.banco b,\n"
    "       talvo_fin.agencia ag,\n"
    "       talvo_fin.conta_corrente cc\n"
    " where ag.codigo_banco = b.codigo_banco\n"
    "   and cc.sequencial_agencia = ag.sequencial_agencia\n"
    "   and b.codigo_banco = :codigo_banco\n"
    "   and cc.sequencial_conta_corrente = :sequencial_conta_corrente";

const char* kObservacao =
    "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
    "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
    "e desmarque a opção de \"Exibir aviso de término da faixa\".";

// Closing part shared by both messages. Its line breaks are bare carriage returns, which
// ExibeMensagemNossoNumero turns into line feeds before display.
std::string Rodape(double proximo, double fim, const std::string& nomeBanco) {
  return "\rNosso-Número: \r Atual  -> " + db::FloatToStr(proximo) + "\r Limite -> " + db::FloatToStr(fim) +
         "\r\rEntre em contato com o Banco " + nomeBanco + ", para obter uma nova faixa.";
}

}  // namespace

TF_MensagemNossoNumero::TF_MensagemNossoNumero(ui::Component* owner)
    : TF_Single_Form5(owner, "F_MensagemNossoNumero") {
  SetCaption("Limite da Faixa de Nosso Número atingido ...");
  SetClientSize(560, 300);
  SetPosition(ui::Position::ScreenCenter);

  lblMensagem = new ui::Label(this, "lblMensagem");
  lblMensagem->SetAutoSize(false);
  lblMensagem->SetBounds(12, 52, 536, 150);
  lblMensagem->SetWordWrap(true);
  lblMensagem->SetAlignment(Qt::AlignCenter);
  lblMensagem->SetFontBold(true);
  lblMensagem->SetFontColor(Qt::red);
  lblMensagem->SetFontSize(10);

  lblObservacao = new ui::Label(this, "lblObservacao");
  lblObservacao->SetAutoSize(false);
  lblObservacao->SetBounds(12, 206, 536, 52);
  lblObservacao->SetWordWrap(true);
  lblObservacao->SetCaption(kObservacao);

  btnOk = new ui::Button(this, "btnOk");
  btnOk->SetCaption("&Ok");
  btnOk->SetBounds(240, 264, 80, 28);
  // The button needs no click handler: its modal result ends ShowModal.
  btnOk->ModalResult = ui::mrOk;
}

// With numbering by bank the account name is left out, since the counter then belongs to no single
// account; the bank name appears in the footer either way.
std::string TextoFaixaAcabou(bool numeracaoPorBanco, const std::string& nomeConta, double proximo, double fim,
                             const std::string& nomeBanco) {
  return std::string("A faixa de nosso-número ") +
         (numeracaoPorBanco ? "acabou!" : "da conta corrente " + nomeConta + " acabou!") +
         Rodape(proximo, fim, nomeBanco);
}

std::string TextoFaixaAcabando(bool numeracaoPorBanco, const std::string& nomeConta, double proximo, double fim,
                               const std::string& nomeBanco) {
  return std::string("A faixa de nosso-número atual ") +
         (numeracaoPorBanco ? "está acabando!!" : "da conta corrente " + nomeConta + " está acabando!!") +
         Rodape(proximo, fim, nomeBanco);
}

void ExibeMensagemNossoNumero(const std::string& mensagem, const db::Value& seqConta) {
  auto* tela = LibraryApplication().CreateForm<TF_MensagemNossoNumero>();
  // The guard frees the form on leaving the function, also when ShowModal or a caption call
  // throws.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{tela};
  // The label breaks its lines where the message has a carriage return.
  std::string texto = mensagem;
  for (char& c : texto)
    if (c == '\r') c = '\n';
  tela->lblMensagem->SetCaption(texto);
  tela->SeqNumeroConta = seqConta;
  tela->ShowModal();
}

// Both results are ordinary arguments, so both are evaluated before the call; an expression that
// is valid in one case only must not be passed here.
db::Value Iif(const db::Value& valor1, const db::Value& valor2, const db::Value& resultado1,
              const db::Value& resultado2) {
  return valor1 == valor2 ? resultado1 : resultado2;
}

bool AcabouFaixaNN(const db::Value& codigoBanco, const db::Value& seqContaCorrente) {
  // Any failure (query, dialog) goes to the caller: a slip must not be made
  // on a check that did not run.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlFaixa);
  q.ParamByName("codigo_banco").SetValue(codigoBanco);
  q.ParamByName("sequencial_conta_corrente").SetValue(seqContaCorrente);
  q.Open();
  // Without a row or an upper limit there is nothing to compare, so the slip may go on and no
  // dialog appears.
  if (q.IsEmpty() || q.FieldByName("NOSSO_NUMERO_FIM").IsNull()) return false;

  const bool porBanco = q.FieldByName("TIPO_NUMERACAO_BOLETO").AsString() == "B";
  const std::string nomeConta = q.FieldByName("NOME_CONTA").AsString();
  const std::string nomeBanco = q.FieldByName("NOME_BANCO").AsString();
  const double atual = q.FieldByName("NUMERO_BOLETO").AsFloat();
  const double fim = q.FieldByName("NOSSO_NUMERO_FIM").AsFloat();
  // The stored counter is the last number used, so the candidate is one higher.
  const double proximo = atual + 1;
  const double resta = q.FieldByName("QUANTIDADE_RESTA_MSG").AsFloat();
  const bool avisa = q.FieldByName("FLAG_MENSAGEM").AsFloat() == 1;
  // Everything needed has been copied to locals, so the query does not stay open while a dialog
  // waits for the user.
  q.Close();

  // With a limit of 1000, counter 998 gives 999 and passes this test; 999 gives 1000, which warns
  // but returns false; 1000 gives 1001, which warns and returns true. FLAG_MENSAGEM plays no part
  // here.
  if (proximo >= fim) {
    // The last number itself still serves: the dialog warns, the result is false.
    ExibeMensagemNossoNumero(TextoFaixaAcabou(porBanco, nomeConta, proximo, fim, nomeBanco), seqContaCorrente);
    return proximo > fim;
  }
  // The margin is counted from the current number: with limit 1000 and margin 50 the warning
  // starts at counter 950. It never stops the slip, as the result below is false.
  if (atual + resta >= fim && avisa)
    ExibeMensagemNossoNumero(TextoFaixaAcabando(porBanco, nomeConta, proximo, fim, nomeBanco), seqContaCorrente);
  return false;
}
