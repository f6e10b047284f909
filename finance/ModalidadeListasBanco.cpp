/*
 * Sorts a row's payment kind into a group for the four banks with their own lists, then lays out
 * the bank's page and fills a new row by that group. AjustaLayoutListaBanco records control states
 * in l under names ending in the bank's suffix and writes a few columns.
 * DefineModalidadeListaBanco acts on a row being inserted: it clears columns of other groups,
 * writes the defaults and returns what the screen must do besides. Both write CODIGO_COMPENSACAO,
 * so a change to how a kind picks its channel has to be weighed in both. The last two functions
 * settle when bank 41's account and PIX fields are open.
 */
#include "finance/ModalidadeListasBanco.h"

#include <QString>
#include <initializer_list>
#include <vector>

#include "finance/ModalidadeFormas.h"
#include "platform/db/Field.h"

namespace {

using Lista = std::initializer_list<const char*>;

// The match is exact: "1" does not match "01", nor "cc" match "CC". Callers pass text already
// trimmed by Texto, so padded columns still match.
bool Em(const std::string& k, Lista l) {
  for (const char* x : l)
    if (k == x) return true;
  return false;
}
// Null and all-blank columns both give "", so callers test empty() once for either case.
std::string Texto(const db::Field& f) {
  return f.IsNull() ? std::string() : QString::fromStdString(f.AsString()).trimmed().toStdString();
}
// Guards the writes made during layout, so a row that is merely being browsed can be laid out
// without being changed.
bool EmEdicao(const db::DataSet& m) {
  return m.State() == db::DataSetState::Insert || m.State() == db::DataSetState::Edit;
}
// A dataset without the column is passed over here, which lets the shared lists below serve
// datasets that lack some of their columns. Escreve has no such test and counts on the column
// being there.
void Limpa(db::DataSet& m, const char* c) {
  if (db::Field* f = m.FindField(c)) f->Clear();
}
void Limpa(db::DataSet& m, Lista campos) {
  for (const char* c : campos) Limpa(m, c);
}
void Escreve(db::DataSet& m, const char* c, const char* v) { m.FieldByName(c).SetAsString(v); }
void EscreveVazio(db::DataSet& m, const char* c, const char* v) {
  if (Texto(m.FieldByName(c)).empty()) Escreve(m, c, v);
}

// An initializer_list only refers to its array. Initialised directly at namespace scope, as here,
// the array lasts for the whole run; a list kept from a temporary would dangle.
const Lista kCamposBoleto = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                             "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                             "DATA_PAGAMENTO_BOLETO"};
const Lista kCamposTributo = {"ID_FGTS",
                              "NUMERO_LACRE_CONECT_SOCIAL",
                              "DIGITO_LACRE_CONECT_SOCIAL",
                              "CODIGO_RECEITA_TRIBUTO",
                              "NUMERO_REFERENCIA_TRIBUTO",
                              "TIPO_CONTRIBUINTE",
                              "ID_CONTRIBUINTE",
                              "NOME_CONTRIBUINTE",
                              "EXERCICIO",
                              "VALOR_OUTRAS_ENTIDADES",
                              "CODIGO_PARAMETRO_PAG_INSS",
                              "DESCRICAO_PARAMETRO_PAG_INSS",
                              "ID_PARAMETRO_PAGAMENTO_INSS"};
// FINALIDADE_DOC is left out of this list: the slip and tax branches that clear it write their own
// "3" there afterwards.
const Lista kCamposTransferencia = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                    "INDICATIVO_FORMA_PAGAMENTO"};
const Lista kCamposBanco = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",           "CODIGO_AGENCIA_FORNECEDOR",
                            "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

}  // namespace

bool BancoComListas(int banco) { return banco == 41 || banco == 422 || banco == 637 || banco == 756; }

// The result is glued to control names, so its spelling must match theirs letter for letter. The
// codes are the same four as in BancoComListas and GrupoLayout; another bank has to be added to
// all three.
std::string SufixoListaBanco(int banco) {
  switch (banco) {
    case 41: return "Banrisul";
    case 422: return "Safra";
    case 637: return "Sofisa";
    case 756: return "Sicoob";
  }
  return {};
}

// The bank code is the bind parameter :codigo_banco, so one text serves every bank and the caller
// has to give the parameter its value before opening the query.
std::string SqlModalidadesBanco() {
  return "SELECT /*PRG #6018 */ MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO"
         " FROM TALVO_FIN.V_DESCRICAO_MODALIDADE_PAGTO WHERE CODIGO_BANCO = :codigo_banco ORDER BY DESCRICAO_MODALIDADE";
}
std::string SqlFinalidadesDocBanco() {
  return "SELECT /*PRG #6018 */ FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO"
         " FROM TALVO_FIN.V_FINALIDADE_DOC_PAGTO WHERE CODIGO_BANCO = :codigo_banco";
}
std::string SqlCompTipoServicoBanco() {
  return "SELECT /*PRG #6018 */ COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO"
         " FROM TALVO_FIN.V_COMP_TIPO_SERVICO_PAGTO WHERE CODIGO_BANCO = :codigo_banco";
}
std::string SqlFinalidadesTedBanco() {
  return "SELECT /*PRG #6018 */ FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO"
         " FROM TALVO_FIN.V_FINALIDADE_TED_PAGTO WHERE CODIGO_BANCO = :codigo_banco";
}

// A code means something only together with its bank: "20" is a slip at 41 but a tax at 637, and
// "45" is an account kind at 41 but has its own PIX group at 637. A kind that is empty or not
// listed for its bank leaves the switch and gives Nenhum, which shows no sub-page.
GrupoModalidade GrupoLayout(int banco, const std::string& k) {
  switch (banco) {
    case 41:
      if (Em(k, {"01", "03", "05", "10", "41", "43", "45"})) return GrupoModalidade::Conta;
      if (Em(k, {"20", "30", "31"})) return GrupoModalidade::Boleto;
      if (k == "11") return GrupoModalidade::Contas;
      if (Em(k, {"16", "17", "18"})) return GrupoModalidade::Tributo;
      break;
    case 422:
      if (Em(k, {"CC", "DOC", "TED", "CHQ"})) return GrupoModalidade::Conta;
      if (Em(k, {"CAB", "COB"})) return GrupoModalidade::Boleto;
      break;
    case 637:
      if (Em(k, {"01", "03", "04", "05", "41", "43", "44", "50", "70"})) return GrupoModalidade::Conta;
      if (Em(k, {"30", "31"})) return GrupoModalidade::Boleto;
      if (k == "11") return GrupoModalidade::Contas;
      if (Em(k, {"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"})) return GrupoModalidade::Tributo;
      if (Em(k, {"45", "47"})) return GrupoModalidade::Pix;
      break;
    case 756:
      if (Em(k, {"01", "03", "05", "41", "43"})) return GrupoModalidade::Conta;
      if (Em(k, {"30", "31"})) return GrupoModalidade::Boleto;
      if (k == "11") return GrupoModalidade::Contas;
      if (Em(k, {"16", "17", "18"})) return GrupoModalidade::Tributo;
      break;
  }
  return GrupoModalidade::Nenhum;
}

// Contas becomes Nenhum too, so kind "11" is laid out on its own sub-page but takes no group
// defaults. The columns DefineModalidadeListaBanco writes for every kind are still written.
GrupoModalidade GrupoDefinicao(int banco, const std::string& k) {
  if (banco == 41 && k == "05") return GrupoModalidade::Nenhum;
  if (banco == 637 && k == "04") return GrupoModalidade::Nenhum;
  const GrupoModalidade g = GrupoLayout(banco, k);
  return g == GrupoModalidade::Contas ? GrupoModalidade::Nenhum : g;
}

void AjustaLayoutListaBanco(int banco, db::DataSet& m, const TEntradaLayout& e, TLayoutModalidade& l) {
  const std::string s = SufixoListaBanco(banco);
  if (s.empty()) return;
  const std::string k = Texto(m.FieldByName("MODALIDADE_PAGAMENTO"));
  const bool inserindo = m.State() == db::DataSetState::Insert, editando = m.State() == db::DataSetState::Edit;
  const std::string controle = "pgFormaLanc" + s, conta = "TabCreditoCC" + s, boleto = "TabDupBancaria" + s,
                    contas = "TabContasTributosComCodigoBarras" + s, tributo = "TabTributo" + s, pix = "TabPix" + s,
                    canal = "rgCamaraCompensacao" + s;
  // 1. No sub-page until the kind shows one; the favoured party shows.
  l.visivel[controle] = false;
  // Only the sub-pages the bank has: Safra pays accounts and slips, Sofisa alone has a PIX sub-page.
  std::vector<std::string> folhas = {conta, boleto};
  if (banco != 422) folhas.insert(folhas.end(), {contas, tributo});
  if (banco == 637) folhas.push_back(pix);
  // Each sub-page gets an explicit false before mostra sets one back to true; in the opposite
  // order the chosen sub-page would be hidden again.
  for (const std::string& f : folhas) l.visivel[f] = false;
  l.visivel["pnlFavorecido" + s] = true;
  l.visivel["pnlDadosFavorecido" + s] = true;
  // A new row's channel follows the kind below; its key kind stays for a PIX transfer (clearing it
  // on every pass would lose the kind the clerk chose).
  if (inserindo && (banco == 41 || banco == 422)) {
    // This must come before the switch, which writes the channel again for the kinds that have a
    // fixed one. At bank 41, going from "03" to "01" on a new row drops the "700"; going to "41"
    // replaces it with "018".
    Limpa(m, "CODIGO_COMPENSACAO");
    if (k != "45") Limpa(m, "TIPO_CHAVE");
  }
  // The page control has to be shown along with the sub-page inside it. A kind of group Nenhum
  // never gets here, so the control stays hidden and paginaAtiva keeps its value.
  auto mostra = [&](const std::string& folha) {
    l.visivel[controle] = true;
    l.visivel[folha] = true;
    l.paginaAtiva = folha;
  };
  // The bank search button carries its "1" after the suffix, as in psqBancoSafra1, so it cannot go
  // through the loop with the edits.
  auto contaEditavel = [&](bool v) {
    for (const char* c : {"dbeCodBancoForn", "dbAgForn", "dbDigAgForn", "dbCcForn", "dbDigCcForn"})
      l.editavel[c + s] = v;
    l.habilitado["psqBanco" + s + "1"] = v;
  };
  // Null and 0 both count as no bank, and then no exit of the account bank edit is asked for.
  const bool bancoFavorecido = Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")) > 0;
  switch (GrupoLayout(banco, k)) {
    case GrupoModalidade::Conta:
      mostra(conta);
      if (banco == 41) {
        // The PIX controls are locked for every account kind first and opened again below for "45"
        // alone, so leaving "45" for another account kind closes them.
        for (const char* c : {"pnlPixBanrisul", "rgTipoChavePixBanrisul", "rgTipoContaPixBanrisul"}) l.habilitado[c] = false;
        l.editavel["memoChavePixBanrisul"] = false;
        // Opened here for all account kinds; the key-kind rule requested at the end of this branch
        // runs after the layout and has the last word on these fields.
        contaEditavel(true);
        if (bancoFavorecido) l.saidaBancoFavorecido = "dbeCodBancoFornBanrisul";
        // These are the kinds whose channel is fixed by the kind itself: "700" for 03 and 05,
        // "018" for 41 and 43, "009" for 45. Locking the group keeps the clerk from picking a
        // channel that contradicts the kind.
        l.habilitado[canal] = !Em(k, {"03", "05", "41", "43", "45"});
        if (EmEdicao(m) && Em(k, {"03", "05"})) Escreve(m, "CODIGO_COMPENSACAO", "700");
        if (EmEdicao(m) && Em(k, {"41", "43"})) Escreve(m, "CODIGO_COMPENSACAO", "018");
        if (k == "45") {
          for (const char* c : {"pnlPixBanrisul", "rgTipoChavePixBanrisul", "rgTipoContaPixBanrisul", "memoChavePixBanrisul"})
            l.habilitado[c] = true;
          l.editavel["memoChavePixBanrisul"] = true;
          l.habilitado[canal] = false;
          if (EmEdicao(m)) Escreve(m, "CODIGO_COMPENSACAO", "009");
        }
        l.cliqueTipoChaveBanrisul = true;
      } else if (banco == 422) {
        // An administrative cheque uses no channel: the panel is hidden and nothing is written, so
        // on a new row the column stays empty after the clearing above.
        l.visivel["pnlCamaraCompensacaoSafra"] = k != "CHQ";
        if (k == "CHQ") {
          l.titulo[conta] = "Cheque Administrativo";
        } else {
          l.titulo[conta] = "DOC / TED / Crédito em Conta";
          // The conditional reads left to right: DOC gives "01", TED gives "02", and CC, the one
          // kind left at this point, gives "03".
          if (EmEdicao(m)) Escreve(m, "CODIGO_COMPENSACAO", k == "DOC" ? "01" : k == "TED" ? "02" : "03");
          l.habilitado[canal] = false;
        }
        contaEditavel(true);
        if (bancoFavorecido) l.saidaBancoFavorecido = "dbeCodBancoFornSafra";
        if (EmEdicao(m)) {
          // For account kinds these two are overwritten on each pass, whatever the row held. The
          // slip branch below fills them only when empty.
          Escreve(m, "TIPO_DOCUMENTO", "OUT");
          Escreve(m, "INDICATIVO_FORMA_PAGAMENTO", "01");
        }
      } else {
        l.habilitado[canal] = true;
        if (bancoFavorecido) l.saidaBancoFavorecido = "dbeCodBancoForn" + s;
        // Kind "44" has a fixed channel at 637 only; GrupoLayout does not list it for 756.
        const bool fixo = banco == 637 ? Em(k, {"03", "41", "43", "44"}) : Em(k, {"03", "41", "43"});
        if (fixo) {
          l.habilitado[canal] = false;
          // Written only while editing because a new row gets the same "700" or "018" from
          // DefineModalidadeListaBanco, which in turn does nothing for an edited row.
          if (editando) Escreve(m, "CODIGO_COMPENSACAO", k == "03" ? "700" : "018");
        } else if (EmEdicao(m)) {
          Limpa(m, "CODIGO_COMPENSACAO");
        }
      }
      break;
    case GrupoModalidade::Boleto:
      mostra(boleto);
      if (banco == 422) l.titulo[boleto] = "Liquidação de cobrança";
      l.montaGradeBoleto = true;
      l.saidaBancoBoleto = !m.FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull();
      if (banco == 422 && EmEdicao(m)) {
        EscreveVazio(m, "TIPO_DOCUMENTO", "OUT");
        EscreveVazio(m, "INDICATIVO_FORMA_PAGAMENTO", "01");
      }
      break;
    case GrupoModalidade::Contas:
      mostra(contas);
      // The caller's flag picks the typed line in blocks ("L") over the bar code ("B"). Other
      // groups leave the mode empty, meaning untouched.
      l.modoEntradaConta = e.contaLinhaDigitavel ? "L" : "B";
      break;
    case GrupoModalidade::Tributo: {
      mostra(tributo);
      const bool codigo = k == "16";
      l.visivel["pnlNumReferencia" + s] = codigo;
      l.visivel["pnlCodigoPagamento" + s] = codigo;
      // A tax hides the favoured party that step 1 showed, which is why step 1 has to set both
      // panels visible again on every pass.
      l.visivel["pnlFavorecido" + s] = false;
      l.visivel["pnlDadosFavorecido" + s] = false;
      // Caption and length go together: 16 and 18 take a full date, such as 31012024 with 8
      // characters, while the other tax kinds take month and year, such as 012024 with 6.
      const bool dia = Em(k, {"16", "18"});
      l.titulo["lblExercicio" + s] = dia ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)";
      l.tamanhoMaximo["dbeExercicio" + s] = dia ? 8 : 6;
      break;
    }
    case GrupoModalidade::Pix:
      mostra(pix);
      // The two PIX kinds exclude each other's input: "45" opens the key kind and key, "47" opens
      // the QR code.
      l.habilitado["rgTipoChavePixSofisa"] = k == "45";
      l.habilitado["memoChavePixSofisa"] = k == "45";
      l.habilitado["memoQRCodeSofisa"] = k == "47";
      if (EmEdicao(m)) Escreve(m, "FINALIDADE_DOC", "01");
      break;
    case GrupoModalidade::Nenhum: break;
  }
}

TDefinicaoListaBanco DefineModalidadeListaBanco(int banco, db::DataSet& m, std::string& v,
                                                const ColunaFornecedor& fornecedor) {
  TDefinicaoListaBanco r;
  // An edited row keeps what was saved: the result comes back with its defaults, asking nothing of
  // the screen, and v is not touched.
  if (m.State() != db::DataSetState::Insert || !BancoComListas(banco)) return r;
  const std::string k = Texto(m.FieldByName("MODALIDADE_PAGAMENTO"));
  // 1. Every kind.
  Escreve(m, "TIPO_PESSOA_FAVORECIDO", TipoPessoaFavorecido(m).c_str());
  m.FieldByName("TIPO_CONTRIBUINTE").SetAsInteger(2);
  // A stored 0 is turned into null, so later tests with IsNull also see it as no bank.
  if (!m.FieldByName("CODIGO_BANCO_FORNECEDOR").IsNull() && Numero(m.FieldByName("CODIGO_BANCO_FORNECEDOR")) == 0)
    Limpa(m, "CODIGO_BANCO_FORNECEDOR");
  if (banco == 422) {
    Escreve(m, "INDICATIVO_FORMA_PAGAMENTO", "01");
    Escreve(m, "TIPO_DOCUMENTO", "OUT");
  }
  const GrupoModalidade g = GrupoDefinicao(banco, k);
  // Bank 422 is handled apart because its account kinds take none of the transfer defaults written
  // in the next branch, and its channel comes from the layout.
  if (g == GrupoModalidade::Conta && banco == 422) {
    Limpa(m, kCamposBoleto);
    Limpa(m, kCamposTributo);
    Limpa(m, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
    r.limpaCodBar = r.fechaGrade = true;
    v = k;
  } else if (g == GrupoModalidade::Conta) {
    r.canalHabilitado = 1;
    Limpa(m, kCamposBoleto);
    Limpa(m, kCamposTributo);
    Limpa(m, {"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
    r.limpaCodBar = true;
    // Coming from a bill or tax kind, the bar-code type goes with it.
    const bool anteriorConta = banco == 41    ? Em(v, {"01", "10", "03", "41", "43", "45"})
                               : banco == 637 ? Em(v, {"01", "03", "05", "41", "43", "44"})
                                              : Em(v, {"01", "03", "05", "41", "43"});
    // v still holds the kind applied before, so it must be read before v = k. Going from "30" to
    // "01" clears the bar-code type; going from "03" to "01" keeps it, and so does the first kind
    // of a row, when v is empty.
    if (!v.empty() && !anteriorConta) {
      Limpa(m, "ID_TIPO_CODBAR");
      r.limpaRotulos = true;
    }
    r.fechaGrade = true;
    // Bank 41 fills only what is empty, so purposes already chosen survive a change of kind; 637
    // and 756 start again from the defaults each time.
    if (banco == 41) {
      EscreveVazio(m, "FINALIDADE_TED", "5");
      EscreveVazio(m, "FINALIDADE_DOC", "20");
      EscreveVazio(m, "COMP_TIPO_SERVICO", "01");
    } else {
      Escreve(m, "FINALIDADE_TED", "5");
      Escreve(m, "FINALIDADE_DOC", "20");
      Escreve(m, "COMP_TIPO_SERVICO", "01");
    }
    Escreve(m, "INDICATIVO_FORMA_PAGAMENTO", "01");
    const bool fixo = banco == 41    ? Em(k, {"03", "41", "43", "10"})
                      : banco == 637 ? Em(k, {"03", "41", "43", "44"})
                                     : Em(k, {"03", "41", "43"});
    // Kind "41" ends with "018" and the channel disabled; kind "01" ends with no channel and the
    // group enabled, for the clerk to choose.
    if (fixo) {
      r.canalHabilitado = 0;
      Escreve(m, "CODIGO_COMPENSACAO", k == "03" ? "700" : "018");
    } else {
      Limpa(m, "CODIGO_COMPENSACAO");
    }
    v = k;
    // Kind "45" has just been through the general path, which cleared its channel and enabled the
    // group, so both are set again here.
    if (banco == 41 && k == "45") {
      // A PIX transfer goes by the PIX channel only (as the layout locked it).
      Escreve(m, "CODIGO_COMPENSACAO", "009");
      r.canalHabilitado = 0;
      // Key kind "05" means the account itself identifies the payee, so the typed account and key
      // kind are kept. With any other value, or none, account and key are emptied, which lets the
      // supplier's own key be fetched below.
      if (Texto(m.FieldByName("TIPO_CHAVE")) != "05") {
        Limpa(m, kCamposBanco);
        Limpa(m, {"TIPO_CHAVE", "CHAVE_PIX"});
      }
      Limpa(m, "PIX_QRCODE");
      for (const char* c : kCamposBoleto)
        if (std::string(c) != "CODIGO_BARRA_BOLETO") Limpa(m, c);
      // A filled field is left alone. If there is no supplier function, or it gives null, the
      // field is cleared to null rather than left holding blanks.
      auto doFornecedor = [&](const char* coluna, const char* campo) {
        if (!Texto(m.FieldByName(campo)).empty()) return;
        const db::Value x = fornecedor ? fornecedor(coluna) : db::Value();
        if (x.IsNull()) m.FieldByName(campo).Clear();
        else m.FieldByName(campo).SetAsString(x.AsString());
      };
      doFornecedor("chave_pix", "CHAVE_PIX");
      doFornecedor("tipo_chave", "TIPO_CHAVE");
      r.cliqueTipoChave = true;
    }
  } else if (g == GrupoModalidade::Boleto) {
    if (banco == 422) {
      Limpa(m, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
      Limpa(m, kCamposTributo);
      Limpa(m, kCamposBoleto);
      Limpa(m, {"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
      r.limpaRotulos = true;
    } else {
      // Clearing comes before the write of FINALIDADE_DOC, and v = k afterwards lets a later
      // account kind see that it follows a slip.
      Limpa(m, kCamposTransferencia);
      Limpa(m, kCamposTributo);
      Limpa(m, kCamposBoleto);
      Escreve(m, "FINALIDADE_DOC", "3");
    }
    v = k;
  } else if (g == GrupoModalidade::Tributo) {
    Limpa(m, kCamposTransferencia);
    Limpa(m, kCamposBoleto);
    Limpa(m, {"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
    r.limpaCodBar = r.limpaRotulos = r.fechaGrade = true;
    // Only kind "16" uses the reference number and the INSS parameter, so a value left from "16"
    // must not travel with "17" or "18".
    if (k != "16")
      Limpa(m, {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                "ID_PARAMETRO_PAGAMENTO_INSS"});
    Escreve(m, "FINALIDADE_DOC", "3");
    v = k;
  } else if (g == GrupoModalidade::Pix) {
    // The account and any earlier key or QR code are dropped, so the row starts with only what is
    // typed for this PIX kind.
    Limpa(m, kCamposBanco);
    Limpa(m, {"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
              "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
  }
  return r;
}

// A disabled key kind opens the account fields whatever value it still holds. When enabled, "05"
// or blank opens them and "03", for example, locks them.
bool ContaBanrisulEditavel(bool tipoChaveHabilitado, const std::string& tipoChave) {
  const std::string t = QString::fromStdString(tipoChave).trimmed().toStdString();
  return !tipoChaveHabilitado || t.empty() || t == "05";
}

// With channel "009" and kind "45" the answer is true and the key stays. With "009" and kind "01"
// the key and its kind are cleared and the answer is false; the channel column itself is left for
// the caller to deal with.
bool CanalBanrisul(db::DataSet& m, bool canalHabilitado, bool& pix) {
  const bool canalPix = Texto(m.FieldByName("CODIGO_COMPENSACAO")) == "009";
  pix = canalHabilitado && canalPix;
  const bool transferenciaPix = Texto(m.FieldByName("MODALIDADE_PAGAMENTO")) == "45";
  if (EmEdicao(m) && !transferenciaPix) Limpa(m, {"CHAVE_PIX", "TIPO_CHAVE"});
  return !(canalPix && !transferenciaPix);
}
