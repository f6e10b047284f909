/*
 * Prints bank slips from an open titles query onto pre-printed forms and afterwards records which
 * titles went out. The registration at the end binds each routine name to a form geometry and a
 * page function; ImprimeBoletos is the frame they share. It walks the query once, giving each
 * title its number and letting the page function place the fields by line and column. The printer
 * job is set up and closed after that, and the database is written last, so a run that stops
 * earlier leaves the titles as they were. The list of titles gathered during the walk carries the
 * numbers from the pages to the write-back.
 */
#include "printing/U_ImprimeBoletosNotaSaida.h"

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Messages.h"

namespace {

using print::ImpressoraMatricial;

// What a form overrides on the caller's printer object. ImprimeBoletos applies a member when it is
// non-zero or true, so an empty Geometria keeps the caller's whole set-up.
struct Geometria {
  int linhas = 0, colunas = 0;  // 0: as the caller's printer object has them
  bool oitoLpp = false;
  bool mudaFonte = false;
};

// A null field prints as empty text, so a missing value leaves its place on the form blank.
std::string Texto(db::Query& q, const char* campo) {
  const db::Field& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}
// Dates in the short date format (a computed column may come back as a day number).
std::string Data(db::Query& q, const char* campo) {
  const db::Field& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : db::DateToStr(f.AsDateTime());
}
double Valor(db::Query& q, const char* campo) { return q.FieldByName(campo).AsFloat(); }
std::string Numero(double v) { return db::FormatFloat("###,###,##0.00", v); }
std::string Inteiro(double v) { return db::FormatFloat("###,###,##0", v); }
std::string Moeda(double v) { return "R$ " + db::FormatFloat("###,###,##0.00", v); }

// A text whose last character stands in column `coluna`.
void ImpD(ImpressoraMatricial& rd, int linha, int coluna, const std::string& texto, print::Fontes f = {}) {
  // Counts code points and not UTF-8 bytes, so an accented letter takes one column. An
  // eight-character amount ending in column 80 starts at 80 - 8 + 1 = 73.
  const int tamanho = static_cast<int>(print::ParaU32(texto).size());
  rd.ImpF(linha, coluna - tamanho + 1, texto, f);
}

// Cuts `quantos` characters from the 1-based position `inicio`, counted in code points so that no
// accented letter is split. A start past the end gives empty text, and a shorter rest is returned
// as it is: from a text of 60 characters, position 56 yields the last five.
std::string Pedaco(const std::string& texto, int inicio, int quantos) {
  const std::u32string u = print::ParaU32(texto);
  if (static_cast<size_t>(inicio - 1) >= u.size()) return {};
  return print::ParaUtf8(u.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(quantos)));
}

// "Nota Fiscal: " + the title's observation rows joined by "/", when the
// configuration names a cooperative; empty otherwise.
std::string ObservacaoCooperativa(double titulo) {
  const db::Value cooperativa = LeConfiguracao("CODIGO_COOPERATIVA");
  if (cooperativa.IsNull() || cooperativa.AsFloat() <= 0) return {};
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT N_NOTA FROM TALVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"
      " ORDER BY ID_TITULO_RECEBER_OBSERVACAO");
  q.ParamByName("titulo").SetAsInteger(static_cast<int64_t>(titulo));
  q.Open();
  std::string texto;
  // The prefix goes before the first row alone: notes 101 and 102 give "Nota Fiscal: 101/102", and
  // a title without rows gives empty text.
  for (; !q.Eof(); q.Next()) texto += (texto.empty() ? "Nota Fiscal: " : "/") + q.Fields(0).AsString();
  return texto;
}

using Pagina = std::function<void(db::Query&, ImpressoraMatricial&, const std::string& numero)>;

// A title whose slip was issued already (a bank number or a digitable line
// stored) keeps that number: the bank knows the title by it, and the stored
// line carries it. Only titles without either take the run's numbers.
struct Titulo {
  double chave = 0;
  std::string numero;  // the stored number, or the run's as text
  // True when the number came from the run's counter; the write-back stores a number for these
  // titles alone.
  bool novo = false;
};

// Decides between the stored number and the next of the run, and moves `proximo` on only when it
// is used. With a first number of 500 and three titles of which the second already holds 77, the
// slips carry 500, 77 and 501.
Titulo NumeroDoTitulo(db::Query& q, double& proximo) {
  Titulo t;
  t.chave = Valor(q, "SEQUENCIAL_TITULO_RECEBER");
  std::string guardado = Texto(q, "NUMERO_TITULO_BANCO");
  // Trims blanks at both ends. For a text of blanks the first erase removes everything, and the
  // second then starts at npos + 1, which is 0, on an empty string and does nothing.
  guardado.erase(0, guardado.find_first_not_of(' '));
  guardado.erase(guardado.find_last_not_of(' ') + 1);
  const db::Value linha =
      BuscaCampo("TALVO_FIN.TITULO_RECEBER", "LINHA_DIGITAVEL_BOLETO", "SEQUENCIAL_TITULO_RECEBER", db::Value(t.chave));
  if (!guardado.empty() || (!linha.IsNull() && !linha.AsString().empty())) {
    t.numero = guardado;
    return t;
  }
  t.numero = db::FormatFloat("0", proximo);
  t.novo = true;
  proximo += 1;
  return t;
}

// The number as the layouts print it: a whole number with separators; a
// stored number that is not one is printed as stored.
std::string NumeroImpresso(const std::string& numero) {
  double v = 0;
  return db::TryStrToFloat(numero, v) ? Inteiro(v) : numero;
}

// Its fixed second sentence says that nothing was changed, so it may be called only before the
// write-back starts.
void AvisaNadaGravado(const std::string& motivo) {
  ui::MessageDlg(motivo + "\nNenhum nosso número foi gravado e nenhum título foi alterado.", ui::mtError, ui::mbOK);
}

// The frame of the five layouts: pages in the order of the query, then the
// set-up, the job, and the write-back of what went out.
void ImprimeBoletos(void* consultaVar, void* impressoraVar, const Geometria& g, const Pagina& pagina) {
  // The arguments are addresses of the caller's pointer variables, hence the double dereference:
  // the objects used are those the variables hold at the moment of the call.
  db::Query& q = **static_cast<db::Query**>(consultaVar);
  ImpressoraMatricial& rd = **static_cast<ImpressoraMatricial**>(impressoraVar);
  // Closing first makes Open run the statement again, so the slips come from current rows.
  q.Close();
  q.Open();
  if (q.IsEmpty()) return;
  q.First();
  double proximo = q.FieldByName("NUMERO_PRIMEIRO_BOLETO").AsFloat();
  if (g.linhas) rd.TamanhoQteLinhas = g.linhas;
  if (g.colunas) rd.TamanhoQteColunas = g.colunas;
  if (g.mudaFonte) rd.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
  if (g.oitoLpp) rd.TamanhoQteLPP = print::TamanhoLPP::Oito;

  std::vector<Titulo> titulos;
  rd.Abrir();
  try {
    while (!q.Eof()) {
      Titulo t = NumeroDoTitulo(q, proximo);
      pagina(q, rd, NumeroImpresso(t.numero));
      // Kept in page order for the write-back, because the query has moved on by then.
      titulos.push_back(std::move(t));
      q.Next();
      // The page break comes only when another title follows, so the job ends without a blank
      // sheet.
      if (!q.Eof()) rd.Novapagina();
    }
  } catch (...) {
    rd.Abortar();
    throw;
  }
  // The set-up is asked for once all pages are composed. Refusing it drops the job, and since the
  // database has not been touched there is nothing to undo.
  if (!rd.Setup()) {
    rd.Abortar();
    AvisaNadaGravado("Impressão dos boletos cancelada.");
    return;
  }
  try {
    rd.Fechar();
  } catch (const std::exception& e) {
    AvisaNadaGravado(std::string("Os boletos não foram impressos: ") + e.what());
    return;
  }
  // Closing without an exception does not prove that paper came out, so the printer object is
  // asked before any title is marked as printed.
  if (!rd.Saiu()) {
    AvisaNadaGravado("Os boletos não foram impressos.");
    return;
  }

  // Numbers only where none is stored yet: a title numbered meanwhile by
  // another desk keeps its own, and the run writes nothing.
  db::Database& base = DataModule_Library->Database1;
  // A transaction the caller already opened is neither committed nor rolled back here. On failure
  // the exception reaches the caller, who then decides about these updates together with his own.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    for (const Titulo& t : titulos) {
      // An issued title changes its state only; its number and digitable line are not part of the
      // statement.
      if (!t.novo) {
        base.Session().ExecuteWith(
            "update TALVO_FIN.TITULO_RECEBER set SITUACAO = 'I' where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
            {{"sequencial_titulo_receber", t.chave}});
        continue;
      }
      const int n = base.Session().ExecuteWith(
          "update TALVO_FIN.TITULO_RECEBER\n"
          "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'\n"
          "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"
          " and NULLIF(TRIM(NUMERO_TITULO_BANCO), '') IS NULL and LINHA_DIGITAVEL_BOLETO IS NULL",
          {{"numero_titulo_banco", t.numero}, {"sequencial_titulo_receber", t.chave}});
      // The WHERE clause repeats the test for a free title, so a row that was numbered since the
      // pages were composed matches nothing and n is 0. The exception then undoes the updates made
      // so far in the run's own transaction, and the text tells the clerk that the printed slips
      // are void.
      if (n != 1)
        throw std::runtime_error("O título " + db::FormatFloat("0", t.chave) +
                                 " recebeu outro nosso número durante a impressão; nenhum número foi gravado. "
                                 "Descarte os boletos impressos e imprima de novo.");
    }
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
}

const print::Fontes kNegrito12{print::negrito, print::comp12};

void BancoDoBrasil(db::Query& q, ImpressoraMatricial& rd, const std::string& numero) {
  rd.ImpF(2, 67, Data(q, "DATA_VENCIMENTO"), kNegrito12);
  rd.Imp(5, 2, Data(q, "DATA_EMISSAO"));
  rd.Imp(5, 14, Texto(q, "NUMERO_TITULO"));
  rd.Imp(5, 38, "DM");
  rd.Imp(5, 47, "N");
  rd.Imp(5, 51, Data(q, "DATA_EMISSAO"));
  ImpD(rd, 6, 80, Numero(Valor(q, "VALOR")));
  rd.Imp(8, 2, numero);
  rd.Imp(9, 2, "Permanencia por dia: " + Moeda(Valor(q, "MORA_DIARIA")));
  rd.Imp(10, 2, "Apos o vencimento pagar somente no Banco do Brasil.");
  rd.Imp(11, 2, "CNPJ cedente : " + Texto(q, "CNPJ"));
  rd.Imp(12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
  rd.Imp(15, 6, Texto(q, "NOME_CGC_CLIENTE"));
  rd.Imp(16, 6, Texto(q, "ENDERECO") + " - " + Texto(q, "BAIRRO"));
  rd.Imp(17, 6, Texto(q, "CEP") + " - " + Texto(q, "CIDADE"));
  ImpD(rd, 17, 80, Texto(q, "CODIGO_CLIENTE_REPRESENTANTE"));
}

void Bradesco(db::Query& q, ImpressoraMatricial& rd, const std::string& numero) {
  rd.ImpF(1, 68, Data(q, "DATA_VENCIMENTO"), kNegrito12);
  rd.Imp(2, 1, Texto(q, "CIDADE"));
  rd.Imp(5, 1, Data(q, "DATA_EMISSAO"));
  rd.Imp(5, 13, Texto(q, "NUMERO_TITULO"));
  rd.Imp(5, 43, Data(q, "DATA_EMISSAO"));
  ImpD(rd, 6, 77, Numero(Valor(q, "VALOR")));
  rd.Imp(8, 1, Moeda(Valor(q, "VALOR_DESCONTO")));
  rd.Imp(8, 23, Data(q, "DATA_DESCONTO"));
  rd.Imp(8, 35, Moeda(Valor(q, "MORA_DIARIA")));
  rd.Imp(10, 1, numero);
  rd.Imp(11, 1, "CNPJ cedente: " + Texto(q, "CNPJ"));
  rd.Imp(12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
  // The extra charge is printed for titles below the minimum: with a minimum of 50.00 a title of
  // 30.00 gets the line, and one of exactly 50.00 does not.
  if (Valor(q, "VALOR_MINIMO_BOLETO") > Valor(q, "VALOR"))
    rd.Imp(13, 1, "Taxa Adicional: " + db::FormatFloat("###,##0.00", Valor(q, "TAXA_ADICIONAL")));
  rd.Imp(14, 1, Texto(q, "OBSERVACAO_ESPECIE"));
  rd.Imp(15, 5, Texto(q, "RAZAO_SOCIAL") + " - " + Texto(q, "CNPJ_CLIENTE"));
  rd.Imp(16, 5, Texto(q, "ENDERECO") + " - " + Texto(q, "BAIRRO"));
  rd.Imp(17, 5, Texto(q, "CEP") + " - " + Texto(q, "CIDADE") + " - " + Texto(q, "UF"));
  ImpD(rd, 17, 77, Texto(q, "CODIGO_CLIENTE") + "/" + Texto(q, "CODIGO_REPRESENTANTE"));
}

// The number argument is left unnamed because this form does not print it; ImprimeBoletos still
// assigns and stores one for a new title.
void Credinosp(db::Query& q, ImpressoraMatricial& rd, const std::string&) {
  rd.ImpF(3, 62, Data(q, "DATA_VENCIMENTO"), kNegrito12);
  rd.Imp(7, 1, Data(q, "DATA_EMISSAO"));
  rd.Imp(7, 13, Texto(q, "NUMERO_TITULO"));
  rd.ImpF(7, 44, Data(q, "DATA_EMISSAO"), {print::comp17});
  ImpD(rd, 9, 69, Numero(Valor(q, "VALOR")));
  rd.ImpF(12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", {print::comp12});
  rd.ImpF(13, 1, "DE 5% AO MES", {print::comp12});
  const std::string obs = ObservacaoCooperativa(Valor(q, "SEQUENCIAL_TITULO_RECEBER"));
  rd.ImpF(15, 1, Pedaco(obs, 1, 55), {print::comp20});
  rd.ImpF(16, 1, Pedaco(obs, 56, 111), {print::comp20});
  rd.ImpF(21, 3, Texto(q, "RAZAO_SOCIAL") + " - " + Texto(q, "CNPJ_CLIENTE"), {print::comp20});
  rd.ImpF(22, 3, Texto(q, "ENDERECO") + " - " + Texto(q, "BAIRRO"), {print::comp20});
  rd.ImpF(23, 3, Texto(q, "CEP") + " - " + Texto(q, "CIDADE") + " - " + Texto(q, "UF"), {print::comp20});
}

void Real(db::Query& q, ImpressoraMatricial& rd, const std::string&) {
  rd.Imp(2, 1, Texto(q, "CIDADE"));
  rd.ImpF(2, 68, Data(q, "DATA_VENCIMENTO"), kNegrito12);
  rd.Imp(6, 1, Data(q, "DATA_EMISSAO"));
  rd.Imp(6, 13, Texto(q, "NUMERO_TITULO"));
  rd.Imp(6, 47, Data(q, "DATA_EMISSAO"));
  ImpD(rd, 7, 77, Numero(Valor(q, "VALOR")));
  rd.Imp(9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%");
  rd.Imp(10, 1, "AO MES");
  const std::string obs = ObservacaoCooperativa(Valor(q, "SEQUENCIAL_TITULO_RECEBER"));
  rd.ImpF(12, 1, Pedaco(obs, 1, 55), {print::comp20});
  rd.ImpF(13, 1, Pedaco(obs, 56, 111), {print::comp20});
  rd.ImpF(15, 5, Texto(q, "RAZAO_SOCIAL") + " - " + Texto(q, "CNPJ_CLIENTE"), {print::comp20});
  rd.ImpF(16, 5, Texto(q, "ENDERECO") + " - " + Texto(q, "BAIRRO"), {print::comp20});
  rd.ImpF(17, 5, Texto(q, "CEP") + " - " + Texto(q, "CIDADE") + " - " + Texto(q, "UF"), {print::comp20});
}

void Ostreva(db::Query& q, ImpressoraMatricial& rd, const std::string&) {
  rd.Imp(2, 2, Texto(q, "CIDADE"));
  rd.Imp(2, 62, Data(q, "DATA_VENCIMENTO"));
  rd.Imp(6, 2, Data(q, "DATA_EMISSAO"));
  rd.Imp(6, 14, Texto(q, "NUMERO_TITULO"));
  rd.Imp(6, 30, "DUPL.");
  rd.Imp(6, 39, "N");
  ImpD(rd, 7, 71, Numero(Valor(q, "VALOR")));
  // The charge is worked out here from the title's value and MORA, where other forms read a ready
  // MORA_DIARIA: 1000.00 with a MORA of 0.002 prints two reais.
  rd.Imp(9, 36, Moeda(Valor(q, "VALOR") * Valor(q, "MORA")));
  rd.Imp(11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO");
  rd.Imp(12, 2, "NAO EFETUAR DEPOSITOS");
  rd.Imp(16, 9, Texto(q, "NOME_CGC_CLIENTE"));
  rd.Imp(17, 9, Texto(q, "ENDERECO") + " - " + Texto(q, "BAIRRO"));
  rd.Imp(18, 9, Texto(q, "CEP") + " - " + Texto(q, "CIDADE"));
}

// The geometry and page function are captured by value, since the registered layout is called long
// after this function has returned.
void Registra(const char* rotina, TipoImpressao tipo, Geometria g, Pagina p) {
  RegistraLayoutImpressao(rotina, tipo, LayoutImpressao2([g, p](void* a, void* b) { ImprimeBoletos(a, b, g, p); }));
}

}  // namespace

void RegistraLayoutsBoletosNotaSaida() {
  Registra("ImprimeBoletosNotaSaidaBancoDoBrasil", TipoImpressao::BoletosBanco, {24, 82, false, true}, BancoDoBrasil);
  Registra("ImprimeBoletosNotaSaidaBradesco", TipoImpressao::BoletosBanco, {24, 82, false, true}, Bradesco);
  Registra("ImprimeBoletosNotaSaidaCredinosp", TipoImpressao::BoletosBanco, {32, 82, true, true}, Credinosp);
  Registra("ImprimeBoletosNotaSaidaReal", TipoImpressao::BoletosBanco, {24, 82, false, true}, Real);
  Registra("ImprimeBoletoOstreva", TipoImpressao::BoletoCliente, {}, Ostreva);
}
