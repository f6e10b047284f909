/*
 * Checks the situation, CFOP and credit codes of a purchase item against the database and sets the
 * rate and value edits to match. With mensagens on, the three situation checks report taxed codes
 * that lack a rate or value; with it off, they only adapt the controls once the code itself is
 * accepted. Rates are opened or zeroed first, then Caixa settles the release box and, through its
 * tick, whether the value can be typed. A false result means the user has already been shown the
 * reason, so callers need no message of their own.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoValidacao.h"

#include <QColor>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

namespace {

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }

void Erro(const std::string& texto) { ui::MessageDlg(texto, ui::mtError, ui::mbOK); }

// The value behind an edit; empty counts as 0.
double Valor(ui::DBEdit* e) {
  // A missing edit or one without a field also gives 0, so it fails the above-zero tests just as
  // an empty one does.
  return e && e->Field() ? TextoParaValor(e->Field()->GetText(), 0) : 0;
}
bool AcimaDeZero(ui::DBEdit* e) { return Valor(e) > 0; }

const QColor kMenu(240, 240, 240), kFaceBotao(240, 240, 240), kJanela(Qt::white);

// Editable for the clerk's own value, or locked to the computed one.
void Pinta(ui::DBEdit* e, bool editavel) {
  if (!e) return;
  // Works on read-only, while Limpa and Abre work on enabled. Neither touches the other's state,
  // so an edit disabled by Limpa needs Abre before a ticked box makes it usable again.
  e->SetReadOnly(!editavel);
  e->SetColor(editavel ? QColor(255, 255, 174) : kFaceBotao);
  e->SetFontColor(editavel ? QColor(Qt::black) : QColor(128, 128, 128));
}
// A rate or value the situation does not allow: locked at 0.
void Limpa(ui::DBEdit* e) {
  if (!e) return;
  e->SetEnabled(false);
  e->SetColor(kMenu);
  // The 0 is put in the bound field, so the data changes and not just the look of the edit.
  if (e->Field()) e->Field()->SetText("0");
}
void Abre(ui::DBEdit* e) {
  if (!e) return;
  e->SetEnabled(true);
  e->SetColor(kJanela);
}
// The release box offered or not (unticked when not); its value edit follows it.
void Caixa(ui::CheckBox* caixa, bool oferecida, ui::DBEdit* valor) {
  if (!caixa) return;
  caixa->SetEnabled(oferecida);
  // Has to come before Pinta, which reads the tick: a box that is not offered must leave its value
  // locked.
  if (!oferecida) caixa->SetChecked(false);
  Pinta(valor, caixa->Checked());
}

// existe tells an unknown code from a known one whose columns are null, as both have tipo 0.
struct Situacao {
  bool existe = false;
  std::string operacao;
  int tipo = 0, aliquotaZero = 0;
};
// Table and key names cannot be bound as parameters, so they are joined into the SQL and must be
// literals from this code; the typed code is bound.
Situacao LeSituacao(const char* tabela, const char* chave, const std::string& codigo) {
  Situacao s;
  db::Statement q = Base().Prepare(std::string("select operacao, codigo_tipo_tributacao, tributado_aliquota_zero from ") +
                                   tabela + " where " + chave + " = :codigo");
  q.BindAll({{"codigo", codigo}});
  if (q.Step()) {
    s.existe = true;
    s.operacao = q.Column(0).IsNull() ? "" : q.Column(0).AsString();
    s.tipo = static_cast<int>(Numero(q.Column(1)));
    s.aliquotaZero = static_cast<int>(Numero(q.Column(2)));
  }
  return s;
}

// The credit (type or base) of a CFOP: the description when the CFOP allows the code.
bool ValidaCreditoCfop(ui::DBText* descricao, const char* tabela, const char* vinculo, const char* coluna,
                       const char* colunaDescricao, const std::string& codigo, const std::string& cfop,
                       const std::string& erro) {
  // A row comes back only if the code exists and the link table ties it to this CFOP, so one step
  // answers both questions.
  db::Statement q = Base().Prepare(std::string("select t.") + colunaDescricao + " from " + tabela + " t, " +
                                   vinculo + " tc where t." + coluna + " = tc." + coluna +
                                   "   and tc.sequencial_natureza_operacao = :codigo_natureza_operacao"
                                   "   and t." + coluna + " = :codigo_credito");
  q.BindAll({{"codigo_natureza_operacao", cfop}, {"codigo_credito", codigo}});
  const bool permitido = q.Step();
  const db::Value d = permitido ? q.Column(0) : db::Value();
  // Written on refusal too, as blank, so that the description of an earlier code does not stay
  // beside the new one.
  if (descricao && descricao->Field()) descricao->Field()->SetText(d.IsNull() ? "" : d.AsString());
  if (!permitido) Erro(erro + db::FormatFloat("0", TextoParaValor(cfop, 0)) + "! ");
  return permitido;
}

}  // namespace

// Goes by the tick alone, whatever the base and rate; LiberaCampoImpostoBaseAliquota is the form
// that asks for both. Without a box the edit is left as it is.
bool LiberaCampoImposto(ui::DBEdit* valor, ui::CheckBox* caixa) {
  if (caixa) Pinta(valor, caixa->Checked());
  return true;
}

// A value may be released only where there is something to compute: base 1000 with rate 0 disables
// and unticks the box and locks the value.
bool LiberaCampoImpostoBaseAliquota(ui::DBEdit* base, ui::DBEdit* aliquota, ui::DBEdit* valor, ui::CheckBox* caixa) {
  if (!caixa) return true;
  const bool temBase = AcimaDeZero(base) && AcimaDeZero(aliquota);
  caixa->SetEnabled(temBase);
  if (!temBase) caixa->SetChecked(false);
  Pinta(valor, caixa->Checked() && temBase);
  return true;
}

bool ValidaSituacaoIcmsEntrada(const std::string& situacao, bool mensagens, ui::DBEdit* aliquota,
                               double notaTransferenciaIcms, ui::DBEdit* valor, ui::CheckBox* caixa,
                               const std::string& categoria, double regimeEspecial) {
  // A category with this flag set skips the rate and value messages below.
  const double ressarcimentoSt = Numero(Base().QueryValue(
      "select ressarcimento_st from talvo_mat.categoria_nota_entrada "
      " where sequencial_categoria_entrada = :sequencial_categoria_entrada",
      {{"sequencial_categoria_entrada", TextoParaValor(categoria, 0)}}));
  db::Statement q = Base().Prepare(
      "select codigo_tipo_tributacao, diferimento from talvo_fis.situacao_tributaria "
      " where codigo_situacao_tributaria = :codigo_situacao_tributaria");
  q.BindAll({{"codigo_situacao_tributaria", situacao}});
  if (!q.Step()) {
    Erro("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
    return false;
  }
  const int tipo = static_cast<int>(Numero(q.Column(0)));
  const int diferimento = static_cast<int>(Numero(q.Column(1)));

  // A taxed situation without rate or value is told, not refused (unlike IPI and PIS/COFINS): the
  // clerk may save it. A deferred situation may have no value, and an ST refund neither.
  if (mensagens && ressarcimentoSt == 0 && tipo == 1) {
    // The value is tested only once the rate is there, so a clerk with neither gets one message
    // and not two.
    if (!AcimaDeZero(aliquota))
      Erro("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
    else if (!AcimaDeZero(valor) && diferimento == 0)
      Erro("O valor de ICMS deve ser maior que zero. Por favor verifique!");
  }

  const bool categoriaEspecial = notaTransferenciaIcms == 1 || regimeEspecial == 1;
  const bool especial = categoriaEspecial && situacao == "090";
  // In a transfer or special-regime category an untaxed 090 keeps its rate open, while other
  // untaxed codes are zeroed whatever mensagens says. In an ordinary category an untaxed code is
  // zeroed only with mensagens off.
  if (tipo != 1 && ((!mensagens && !categoriaEspecial) || (categoriaEspecial && situacao != "090"))) {
    Limpa(aliquota);
    if (valor && valor->Field()) valor->Field()->SetText("0");
  } else {
    Abre(aliquota);
  }
  // A special 090 is offered the box as well, as its value may be the clerk's own although the
  // type is not 1.
  Caixa(caixa, tipo == 1 || especial, valor);
  return true;
}

bool ValidaSituacaoIpiEntrada(const std::string& situacao, bool mensagens, ui::DBEdit* aliquota, ui::DBEdit* valor,
                              ui::CheckBox* caixa) {
  const Situacao s = LeSituacao("talvo_fis.situacao_tributaria_ipi", "codigo_situacao_ipi", situacao);
  if (!s.existe) {
    Erro("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
    return false;
  }
  // A null operation was read as empty, so it is refused here too.
  if (s.operacao != "E") {
    Erro("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
    return false;
  }
  // Zero-rated situations are left out: they count as taxed, yet have no rate or value to ask for.
  if (mensagens && s.tipo == 1 && s.aliquotaZero == 0) {
    if (!AcimaDeZero(aliquota)) {
      Erro("A alíquota de IPI deve ser maior que zero. Por favor verifique!");
      return false;
    }
    if (!AcimaDeZero(valor)) {
      Erro("O valor de IPI deve ser maior que zero. Por favor verifique!");
      return false;
    }
  }
  // Only with mensagens off, so the checking pass does not wipe amounts already entered.
  if (!mensagens && (s.tipo != 1 || s.aliquotaZero == 1)) {
    Limpa(aliquota);
    if (valor && valor->Field()) valor->Field()->SetText("0");
  } else {
    Abre(aliquota);
  }
  // Goes by the type alone, so a zero-rated type 1 still offers the box although its rate was
  // locked above.
  Caixa(caixa, s.tipo == 1, valor);
  return true;
}

bool ValidaSituacaoPisCofinsEntrada(const std::string& situacao, bool mensagens, ui::DBEdit* aliquotaPis,
                                    ui::DBEdit* valorPis, ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins,
                                    ui::CheckBox* caixaPis, ui::CheckBox* caixaCofins) {
  const Situacao s =
      LeSituacao("talvo_fis.situacao_tributaria_pis_cofins", "codigo_situacao_pis_cofins", situacao);
  if (!s.existe) {
    Erro("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
    return false;
  }
  // From here on the result is collected instead of returned at once, because the two boxes at the
  // end must be set for a refused situation as well. The first branch that matches wins, so at
  // most one message appears and a refusal leaves the four edits untouched.
  bool valido = true;
  if (s.operacao != "E") {
    Erro("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
    valido = false;
  } else if (mensagens && s.tipo == 1 && s.aliquotaZero == 0 &&
             (!AcimaDeZero(aliquotaPis) || !AcimaDeZero(aliquotaCofins))) {
    Erro("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
    valido = false;
  } else if (mensagens && s.tipo == 1 && s.aliquotaZero == 0 &&
             (!AcimaDeZero(valorPis) || !AcimaDeZero(valorCofins))) {
    Erro("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
    valido = false;
  } else if (s.tipo == 2 || s.aliquotaZero == 1) {
    // Tested before the type 1 branch, so that a zero-rated type 1 is locked and not opened.
    // Unlike for IPI, this happens whatever mensagens says.
    for (ui::DBEdit* e : {aliquotaPis, valorPis, aliquotaCofins, valorCofins}) Limpa(e);
  } else if (s.tipo == 1 || s.tipo == 3) {
    // Type 3 is opened like type 1, but the tests above do not require its rates or values to be
    // above 0.
    for (ui::DBEdit* e : {aliquotaPis, valorPis, aliquotaCofins, valorCofins}) Abre(e);
  } else {
    // Refused with its reason, not silently.
    Erro("A Situação Tributária de PIS/Cofins " + situacao +
         " não é de tributação aceita nas entradas (tributada, não tributada ou com alíquota zero). "
         "Por Favor verifique!");
    valido = false;
  }
  // The same two types for which verifica_situacao computes PIS/COFINS values, so the release is
  // offered just where there is a computed value to replace.
  const bool calculada = s.tipo == 1 || s.tipo == 3;
  Caixa(caixaPis, calculada, valorPis);
  Caixa(caixaCofins, calculada, valorCofins);
  return valido;
}

bool ValidaCfopEntrada(const std::string& cfop) {
  db::Statement q = Base().Prepare(
      "select n.codigo_natureza_operacao, n.operacao from talvo_mat.natureza_operacao n "
      " where n.codigo_natureza_operacao = :codigo_natureza_operacao");
  q.BindAll({{"codigo_natureza_operacao", cfop}});
  if (!q.Step()) {
    Erro("É necessário informar um CFOP válido! Por favor verifique!");
    return false;
  }
  // A CFOP whose operation is null is refused like one of another direction.
  if (q.Column(1).IsNull() || q.Column(1).AsString() != "E") {
    Erro("O CFOP informado não é de Entrada! Por favor, verifique! ");
    return false;
  }
  return true;
}

// Besides answering, this fills or blanks the description shown beside the credit type.
bool ValidaTipoCreditoCfop(ui::DBText* descricao, const std::string& tipoCredito, const std::string& cfop) {
  return ValidaCreditoCfop(descricao, "talvo_fis.tipo_credito_pis_cofins", "talvo_fis.tipo_credito_cfop",
                           "codigo_tipo_credito", "descricao_tipo_credito", tipoCredito, cfop,
                           "Tipo de Crédito não permitido para o CFOP ");
}

// The same rule as for the credit type, on the tables of the credit base.
bool ValidaBaseCreditoCfop(ui::DBText* descricao, const std::string& baseCredito, const std::string& cfop) {
  return ValidaCreditoCfop(descricao, "talvo_fis.base_credito_pis_cofins", "talvo_fis.base_credito_cfop",
                           "codigo_base_credito", "descricao_base_credito", baseCredito, cfop,
                           "Base de Crédito não permitido para o CFOP ");
}

bool ValidaPisCofinsPessoaFisica(const std::string& situacao, double codigoFornecedor) {
  db::Statement q = Base().Prepare(
      "select e.tipo_entidade, stpc.permite_pessoa_fisica "
      "  from talvo_ven.entidade e, talvo_mat.fornecedor f, talvo_fis.situacao_tributaria_pis_cofins stpc "
      " where e.id_entidade = f.id_entidade "
      "   and f.codigo_fornecedor = :codigo_fornecedor "
      "   and stpc.codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins");
  q.BindAll({{"codigo_fornecedor", codigoFornecedor}, {"codigo_situacao_pis_cofins", situacao}});
  // An unknown supplier or situation gives no row and passes here; an unknown situation is refused
  // by ValidaSituacaoPisCofinsEntrada.
  if (!q.Step()) return true;
  const bool pessoaFisica = !q.Column(0).IsNull() && q.Column(0).AsString() == "F";
  // Only a person of type F is restricted. A null permission counts as 0, so for such a supplier
  // the situation is refused until it is expressly allowed.
  if (!pessoaFisica || Numero(q.Column(1)) != 0) return true;
  // Built by hand and not through Erro, since this message has its own caption and an exclamation
  // icon.
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = "Situação Tributária " + situacao + " de Pis/Cofins não permitida para pessoa física!\r"
           "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de "
           "Pis/Cofins.";
  r.caption = "..:: Atenção ::..";
  r.flags = ui::MB_ICONEXCLAMATION;
  r.buttons = ui::MessageBoxButtons(r.flags);
  ui::Messages().Show(r);
  return false;
}
