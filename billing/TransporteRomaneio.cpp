/*
 * Carries out the exit steps and lookups for the carrier, vehicle and crew codes of a load-list
 * row. A lookup writes the chosen code into the row and then runs the exit step of that code, so
 * typed and chosen codes pass the same checks. An exit step reads the code back from the row,
 * searches its record, copies the name into row and label, and aborts when the record is refused.
 * The vehicle step also fills an empty crew, writing the codes and calling the person step for
 * them. Columns are read and written through Le and Escreve, which tolerate absent ones.
 */
#include "billing/TransporteRomaneio.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

// Null and empty text both count as no code; the exit steps then clear the name instead of
// searching for it.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }

std::string MensagemInativa(TPessoaRomaneio p) {
  switch (p) {
    case TPessoaRomaneio::Motorista:
      return "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";
    case TPessoaRomaneio::Entregador1:
      return "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";
    case TPessoaRomaneio::Entregador2:
      // Leaves the switch for the return below it, so a value is returned on every path.
      // CampoCodigo, CampoNome and RotuloPessoa are built the same way.
      break;
  }
  return "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";
}

}  // namespace

TTransporteRomaneio::TTransporteRomaneio(db::DataSet& romaneio) : romaneio_(romaneio) {}

const char* TTransporteRomaneio::CampoCodigo(TPessoaRomaneio p) {
  switch (p) {
    case TPessoaRomaneio::Motorista: return "CODIGO_MOTORISTA";
    case TPessoaRomaneio::Entregador1: return "CODIGO_ENTREGADOR";
    case TPessoaRomaneio::Entregador2: break;
  }
  return "CODIGO_ENTREGADOR2";
}

const char* TTransporteRomaneio::CampoNome(TPessoaRomaneio p) {
  switch (p) {
    case TPessoaRomaneio::Motorista: return "MOTORISTA_NOME";
    case TPessoaRomaneio::Entregador1: return "ENTREGADOR_NOME";
    case TPessoaRomaneio::Entregador2: break;
  }
  return "ENTREGADOR_NOME2";
}

ui::Label* TTransporteRomaneio::RotuloPessoa(TPessoaRomaneio p) const {
  switch (p) {
    case TPessoaRomaneio::Motorista: return lblMotorista;
    case TPessoaRomaneio::Entregador1: return lblEntregador1;
    case TPessoaRomaneio::Entregador2: break;
  }
  return lblEntregador2;
}

// Tells whether an exit step may write, and may itself change the dataset state. A browsed,
// non-empty row gives false while SomenteEmEdicao is true; with it false the row is put into edit
// state and the answer is true. A closed dataset gives false, and so does an empty one that is not
// already being edited or inserted.
bool TTransporteRomaneio::PodeEditar() {
  if (!romaneio_.Active()) return false;
  const auto s = romaneio_.State();
  if (s == db::DataSetState::Edit || s == db::DataSetState::Insert) return true;
  if (SomenteEmEdicao) return false;
  if (romaneio_.IsEmpty()) return false;
  romaneio_.Edit();
  return true;
}

void TTransporteRomaneio::Escreve(const char* campo, const db::Value& valor) {
  if (db::Field* f = romaneio_.FindField(campo)) f->SetValue(valor);
}

// An absent column reads as null, which Vazio takes as empty, so a step treats it like a blank
// code.
db::Value TTransporteRomaneio::Le(const char* campo) const {
  if (db::Field* f = romaneio_.FindField(campo)) return f->Value();
  return db::Value();
}

// --- exit steps --------------------------------------------------------------------

TTransportadoraRomaneio TTransporteRomaneio::SaidaTransportadora() {
  TTransportadoraRomaneio r;
  if (!PodeEditar()) return r;
  // Clears what was derived from the carrier but leaves the typed code in the row. It serves both
  // the blank and the unknown code, and in both cases the result keeps its two flags false.
  auto limpa = [&] {
    Escreve("RAZAO_SOCIAL", db::Value());
    Escreve("ID_CTE_PEDIDO", db::Value());
    if (lblTransportadora) lblTransportadora->SetCaption("");
  };
  const db::Value codigo = Le("SEQUENCIAL_TRANSPORTADORA");
  if (Vazio(codigo)) {
    limpa();
    return r;
  }
  db::Query q(&BaseDadosBiblioteca());
  q.SQL().Add("SELECT /*PRG#4407*/ razao_social, gerar_conhecimento_transporte, id_entidade");
  q.SQL().Add("  FROM talvo_ven.transportadora WHERE sequencial_transportadora = :codigo");
  q.ParamByName("codigo").SetValue(codigo);
  q.Open();
  if (q.IsEmpty()) {
    limpa();
    return r;
  }
  r.encontrada = true;
  r.geraConhecimento = q.FieldByName("gerar_conhecimento_transporte").AsInteger() == 1;
  const std::string nome = q.FieldByName("razao_social").AsString();
  Escreve("RAZAO_SOCIAL", db::Value(nome));
  if (lblTransportadora) lblTransportadora->SetCaption(nome);
  // A result of 0 means inactive. Name and label are already written at this point, so a refused
  // carrier leaves them filled, and the abort keeps r from reaching the caller.
  if (EntidadeAtiva(q.FieldByName("id_entidade").AsFloat()) == 0) {
    ui::MessageDlg("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  return r;
}

// Serves the driver and both delivery men; the code column, name column, label and message are
// picked from pessoa. The code must already be in the row, because it is read from there and not
// passed in.
void TTransporteRomaneio::SaidaPessoa(TPessoaRomaneio pessoa) {
  if (!PodeEditar()) return;
  const db::Value codigo = Le(CampoCodigo(pessoa));
  const db::Value nome =
      Vazio(codigo) ? db::Value() : BuscaCampo("TALVO_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", codigo);
  Escreve(CampoNome(pessoa), nome);
  if (ui::Label* l = RotuloPessoa(pessoa)) l->SetCaption(nome.IsNull() ? std::string() : nome.AsString());
  // A blank code ends here, after its name and label were cleared, because there is no entity to
  // check.
  if (nome.IsNull() || nome.AsString().empty()) return;
  const db::Value entidade = BuscaCampo("TALVO_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO", codigo);
  if (EntidadeAtiva(entidade.AsFloat()) == 0) {
    ui::MessageDlg(MensagemInativa(pessoa), ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

// Works in two parts. The check and the copying run only when the code differs from
// vCodigoVeiculoOld, while the crew defaults are tried on each exit with a code. Leaving vehicle
// 50 a second time therefore searches no description, but still fills the crew if driver and
// delivery man are both empty by then.
void TTransporteRomaneio::SaidaVeiculo() {
  if (!PodeEditar()) return;
  const db::Value codigo = Le("CODIGO_VEICULO");
  if (Vazio(codigo)) {
    Escreve("VEICULO_DESCRICAO", db::Value());
    if (lblVeiculo) lblVeiculo->SetCaption("");
    return;
  }
  const double veiculo = codigo.AsFloat();
  if (veiculo != vCodigoVeiculoOld) {
    db::Query q(&BaseDadosBiblioteca());
    q.SQL().Add("SELECT /*PRG#4407*/ SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(e.codigo_equipamento), 1, 30) descricao,");
    q.SQL().Add("       e.capacidade_carga, e.ativo_inativo");
    q.SQL().Add("  FROM talvo_fro.equipamento e WHERE e.codigo_equipamento = :codigo");
    q.ParamByName("codigo").SetAsFloat(veiculo);
    q.Open();
    if (q.IsEmpty()) {
      ui::MessageDlg("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // Any status other than "A" is refused, before anything of the vehicle is copied into the row.
    if (q.FieldByName("ativo_inativo").AsString() != "A") {
      ui::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // Remembered only once it passed: a refused code is checked again on every exit.
    vCodigoVeiculoOld = veiculo;
    const std::string descricao = q.FieldByName("descricao").AsString();
    Escreve("VEICULO_DESCRICAO", db::Value(descricao));
    Escreve("CAPACIDADE_CARGA", q.FieldByName("capacidade_carga").Value());
    if (lblVeiculo) lblVeiculo->SetCaption(descricao);
    if (AposVeiculoValido) AposVeiculoValido();
    if (edtMotorista && edtMotorista->CanFocus()) edtMotorista->SetFocus();
  }

  // The vehicle's default crew, only over an empty driver and delivery man.
  if (!Vazio(Le("CODIGO_MOTORISTA")) || !Vazio(Le("CODIGO_ENTREGADOR"))) return;
  db::Query q(&BaseDadosBiblioteca());
  // Take a default driver 12 whose default delivery man has no staff row. The bracketed inner
  // joins drop the whole parameter row, giving 0 and 0; the separate left joins give 12 and 0.
  // Both forms keep the equipment row itself, so the plate is read either way.
  if (TripulacaoCompleta) {
    q.SQL().Add("SELECT /*PRG#4407*/ NVL(MAX(m.codigo_funcionario), 0) motorista,");
    q.SQL().Add("       NVL(MAX(t.codigo_funcionario), 0) entregador,");
    q.SQL().Add("       MAX(nvl(e.placa_carreta,e.numero_placa)) placa, MAX(e.uf_placa) uf_placa");
    q.SQL().Add("  FROM talvo_fro.equipamento e");
    q.SQL().Add("  LEFT JOIN (talvo_ven.parametro_equipamento pe");
    q.SQL().Add("             JOIN talvo_rh.funcionario m ON m.codigo_funcionario = pe.codigo_motorista");
    q.SQL().Add("             JOIN talvo_rh.funcionario t ON t.codigo_funcionario = pe.codigo_entregador)");
    q.SQL().Add("    ON pe.codigo_equipamento = e.codigo_equipamento");
  } else {
    q.SQL().Add("SELECT /*PRG#4407*/ NVL(MAX(m.codigo_funcionario), 0) motorista,");
    q.SQL().Add("       NVL(MAX(t.codigo_funcionario), 0) entregador,");
    q.SQL().Add("       MAX(nvl(e.placa_carreta,e.numero_placa)) placa, MAX(e.uf_placa) uf_placa");
    q.SQL().Add("  FROM talvo_fro.equipamento e");
    q.SQL().Add("  LEFT JOIN talvo_ven.parametro_equipamento pe ON pe.codigo_equipamento = e.codigo_equipamento");
    q.SQL().Add("  LEFT JOIN talvo_rh.funcionario m ON m.codigo_funcionario = pe.codigo_motorista");
    q.SQL().Add("  LEFT JOIN talvo_rh.funcionario t ON t.codigo_funcionario = pe.codigo_entregador");
  }
  q.SQL().Add(" WHERE e.codigo_equipamento = :codigo");
  q.ParamByName("codigo").SetAsFloat(veiculo);
  q.Open();
  // Aggregates without GROUP BY return exactly one row, and NVL turns a missing person into 0, so
  // the fields can be read without testing IsEmpty.
  const double motorista = q.FieldByName("motorista").AsFloat();
  const double entregador = q.FieldByName("entregador").AsFloat();
  // Driver without delivery man: 12 and 0 store driver 12 and a null delivery man rather than a
  // code of 0, so SaidaPessoa takes its blank path and clears the label.
  if (motorista > 0 && entregador == 0) {
    Escreve("CODIGO_MOTORISTA", db::Value(motorista));
    SaidaPessoa(TPessoaRomaneio::Motorista);
    Escreve("CODIGO_ENTREGADOR", db::Value());
    Escreve("ENTREGADOR_NOME", db::Value());
    SaidaPessoa(TPessoaRomaneio::Entregador1);
  } else if (motorista != 0 || entregador != 0) {
    // Each code is written before its SaidaPessoa call, which reads it back from the row. An
    // inactive driver aborts there, so the delivery man and the plate are not written.
    Escreve("CODIGO_MOTORISTA", db::Value(motorista));
    SaidaPessoa(TPessoaRomaneio::Motorista);
    Escreve("CODIGO_ENTREGADOR", db::Value(entregador));
    SaidaPessoa(TPessoaRomaneio::Entregador1);
  } else {
    // No default crew: codes, names and labels are blanked directly, as there is nobody for
    // SaidaPessoa to check.
    Escreve("CODIGO_MOTORISTA", db::Value());
    Escreve("CODIGO_ENTREGADOR", db::Value());
    Escreve("MOTORISTA_NOME", db::Value());
    Escreve("ENTREGADOR_NOME", db::Value());
    if (lblMotorista) lblMotorista->SetCaption("");
    if (lblEntregador1) lblEntregador1->SetCaption("");
  }
  // A plate already in the row is kept. This point is reached only when driver and delivery man
  // were both empty, because of the early return above.
  if (Vazio(Le("PLACA_VEICULO"))) {
    Escreve("PLACA_VEICULO", q.FieldByName("placa").Value());
    if (PreencheUfPlaca) Escreve("UF_PLACA", q.FieldByName("uf_placa").Value());
  }
}

// --- lookups ---------------------------------------------------------------------------

std::string TTransporteRomaneio::SqlPesquisaTransportadora(TPesquisaTransportadora estilo) {
  if (estilo == TPesquisaTransportadora::PorCriterios)
    return "SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\", "
           "E.CPF_CNPJ \"CNPJ/CPF\" "
           "FROM TALVO_VEN.TRANSPORTADORA T JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE";
  return "SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\" "
         "FROM TALVO_VEN.Transportadora T JOIN talvo_ven.v_entidade E ON E.ID_ENTIDADE = T.ID_ENTIDADE "
         "WHERE UPPER(T.RAZAO_SOCIAL) like :wordsearch ORDER BY 1";
}

std::string TTransporteRomaneio::SqlPesquisaVeiculo() {
  // The left joins keep vehicles that have no default driver. Only active ones are offered,
  // matching the status SaidaVeiculo accepts.
  return "SELECT DISTINCT /*PRG#4407*/ SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30) "
         "\"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", REPLACE(E.NUMERO_PLACA, '-', ' ') \"Placa\", "
         "F.NOME \"Motorista\", CASE WHEN E.CONDICAO_EQUIPAMENTO = 'P' THEN 'Próprio' ELSE 'Terceiro' END "
         "\"Transporte\" "
         "FROM TALVO_FRO.EQUIPAMENTO E "
         "LEFT JOIN TALVO_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO "
         "LEFT JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA "
         "WHERE E.ATIVO_INATIVO = 'A'";
}

std::string TTransporteRomaneio::SqlPesquisaPessoa() {
  return "SELECT /*PRG#4407*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" "
         "FROM TALVO_RH.funcionario F JOIN talvo_ven.v_entidade E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
         "WHERE UPPER(F.NOME) like :wordsearch AND F.CODIGO_FUNCIONARIO IS NOT NULL ORDER BY 1";
}

namespace {

// Uses the shared search form, so its query is closed and its text and options are set anew before
// each opening. Without the form the result is null, which the callers read as nothing chosen.
db::Value PesquisaPorPalavra(const std::string& sql) {
  TF_PesquisaGlobal* p = F_PesquisaGlobal;
  if (!p) return db::Value();
  p->Query.Close();
  p->Query.SQL().SetText(sql);
  // The statements passed here must keep the code as their second column, since the value returned
  // is written into the row as the code.
  p->ResultField = 2;
  p->WordSearch = true;
  return p->Open();
}

db::Value PesquisaCriterios(const std::string& sql) {
  TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
  if (!p) return db::Value();
  return p->Open(sql, 2, 1, 3, pgWordSearch, "");
}

}  // namespace

// The row enters edit state before the dialog opens, so a cancelled lookup returns false and
// leaves it there. That state also lets the exit step pass PodeEditar when SomenteEmEdicao is
// true. If the exit step refuses the carrier, its abort leaves this method and no result is
// returned.
bool TTransporteRomaneio::PesquisaTransportadora(TPesquisaTransportadora estilo) {
  if (!romaneio_.Active()) return false;
  if (romaneio_.State() == db::DataSetState::Browse) romaneio_.Edit();
  const db::Value r = estilo == TPesquisaTransportadora::PorCriterios
                          ? PesquisaCriterios(SqlPesquisaTransportadora(estilo))
                          : PesquisaPorPalavra(SqlPesquisaTransportadora(estilo));
  if (r.IsNull()) return false;
  Escreve("SEQUENCIAL_TRANSPORTADORA", r);
  SaidaTransportadora();
  return true;
}

// Choosing the vehicle that passed last writes the same code again, and SaidaVeiculo then goes
// straight to the crew defaults.
bool TTransporteRomaneio::PesquisaVeiculo() {
  if (!romaneio_.Active()) return false;
  if (romaneio_.State() == db::DataSetState::Browse) romaneio_.Edit();
  const db::Value r = PesquisaCriterios(SqlPesquisaVeiculo());
  if (r.IsNull()) return false;
  Escreve("CODIGO_VEICULO", r);
  SaidaVeiculo();
  return true;
}

bool TTransporteRomaneio::PesquisaPessoa(TPessoaRomaneio pessoa) {
  if (!romaneio_.Active()) return false;
  if (romaneio_.State() == db::DataSetState::Browse) romaneio_.Edit();
  const db::Value r = PesquisaPorPalavra(SqlPesquisaPessoa());
  if (r.IsNull()) return false;
  // The same statement serves all three roles; only the column written and the exit step's
  // argument depend on pessoa.
  Escreve(CampoCodigo(pessoa), r);
  SaidaPessoa(pessoa);
  return true;
}
