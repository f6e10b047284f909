/*
 * Prints the selected outgoing invoices, one print job each, and records the number each was
 * printed with. A layout supplies a Moldura with its page settings and a compoe callback;
 * ImprimeNotas finds the number, lets the callback draw from a NotaAtual, closes the job and then
 * has GravaNota store the result. When the number comes from the sequence, one transaction spans
 * everything from drawing it to the commit, so a failed job gives it back. The text routines at
 * the end serve the layouts and measure in characters, not bytes.
 */
#include "printing/U_ImpressaoNotaSaida.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/Pagina.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace nota_saida {

namespace {

std::string Apara(const std::string& s) {
  const auto inicio = s.find_first_not_of(" \t\r\n");
  if (inicio == std::string::npos) return {};
  // The last position is inclusive, hence the + 1: "  ab " starts at 2, ends at 3 and gives two
  // characters.
  return s.substr(inicio, s.find_last_not_of(" \t\r\n") - inicio + 1);
}

void Define(TAtualizacaoNota& q, const char* nome, const db::Value& v) { q.ParamByName(nome).SetValue(v); }

// Titles and invoice together, in the transaction the caller holds.
void GravaNota(NotaAtual& n) {
  TF_Nota_Faturada& f = n.f;
  // The number comes from n.numero, the one just printed, because the row still shows what was
  // stored before. The keys are read from the current row, so this has to run before the query
  // moves on.
  const db::Value nota(n.numero);
  const db::Value chave = n.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
  const db::Value pedido = n.nota.FieldByName("SEQUENCIAL_PEDIDO").Value();
  Define(f.Q_Atualiza_Titulo, "nota", nota);
  Define(f.Q_Atualiza_Titulo, "sequencial_pedido", pedido);
  Define(f.Q_Atualiza_Titulo, "sequencial_nota_saida", chave);
  f.Q_Atualiza_Titulo.ExecSQL();
  Define(f.Q_Atualiza_NotaC, "nota", nota);
  Define(f.Q_Atualiza_NotaC, "empresa", n.nota.FieldByName("CODIGO_EMPRESA").Value());
  Define(f.Q_Atualiza_NotaC, "sequencial_pedido", pedido);
  Define(f.Q_Atualiza_NotaC, "sequencial_nota_saida", chave);
  Define(f.Q_Atualiza_NotaC, "serie", n.nota.FieldByName("SERIE_CATEGORIA").Value());
  Define(f.Q_Atualiza_NotaC, "especie", n.nota.FieldByName("ESPECIE_CATEGORIA").Value());
  f.Q_Atualiza_NotaC.ExecSQL();
}

}  // namespace

// The argument must be the address of a variable holding the form pointer, not the form pointer
// itself, as it is dereferenced twice.
TF_Nota_Faturada& FormDoArgumento(void* argumento) { return **static_cast<TF_Nota_Faturada**>(argumento); }

std::string NotaAtual::Texto(const char* coluna) const {
  // A column the query does not have is treated like a null one, so a layout can ask for it and
  // get an empty text. Valor, Nulo and Data follow the same rule.
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? c->AsString() : std::string();
}
double NotaAtual::Valor(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? c->AsFloat() : 0.0;
}
// Tells a missing value from a real zero, which Valor returns alike.
bool NotaAtual::Nulo(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return !c || c->IsNull();
}
std::string NotaAtual::Data(const char* coluna) const {
  const db::Field* c = nota.FindField(coluna);
  return c && !c->IsNull() ? db::FormatDateTime("dd/mm/yyyy", c->AsDateTime()) : std::string();
}
// On a first printing the stored number is replaced up to the first dash and the rest is kept:
// with number 1234, "0-2" becomes "1234-2". A reprint shows the stored text unchanged.
std::string NotaAtual::NumeroTitulo(const std::string& guardado) const {
  if (reimpressao) return guardado;
  const auto traco = guardado.find('-');
  return db::FormatFloat("0", numero) + (traco == std::string::npos ? std::string() : guardado.substr(traco));
}


// With trava the caller must already hold a transaction, as the lock lasts until that ends and
// keeps two jobs from drawing the same number. Nothing is written here, so without the lock the
// number is provisional.
double ProximoNumeroNota(db::Connection& c, double empresa, bool trava, const std::string& marcaPrograma) {
  // The block "Begin lock table ...; End;" of the forms, as its one statement.
  if (trava) c.Execute("lock table talvo_mat.nota_saida_sequencia in exclusive mode");
  const db::Value proxima =
      c.QueryValue("Select " + (marcaPrograma.empty() ? std::string() : marcaPrograma + " ") +
                       "Max(sequencia_nota) + 1 proxima_nota "
                       "  from talvo_mat.nota_saida_sequencia "
                       " where codigo_empresa = :empresa ",
                   {{"empresa", empresa}});
  // The maximum is null when the company has no rows yet, and its numbering then starts at 1.
  return proxima.IsNull() ? 1 : proxima.AsFloat();
}

void ImprimeNotas(TF_Nota_Faturada& f, const Moldura& m) {
  // The Moldura holds a pointer to member that picks which printer of the form is used.
  print::ImpressoraMatricial& rd = f.*(m.impressora);
  rd.TamanhoQteLinhas = m.linhas;
  rd.TamanhoQteColunas = m.colunas;
  rd.TamanhoQteLPP = m.lpp;
  rd.FonteTamanhoPadrao = m.fonte;
  rd.UsaGerenciadorImpr = true;

  db::Query& q = f.Q_Imprime_Nota;
  q.Close();
  // The form's SQL must end inside its WHERE clause, since a further condition is appended. The
  // invoices to print are those listed in CLAUSULA_IN under key 0, which has to be filled
  // beforehand.
  q.SQL().SetText(f.sql_impressao);
  q.SQL().Add(" AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)");
  q.SQL().Add(" ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
  q.Open();
  q.First();

  db::Database& banco = DataModule_Library->Database1;
  while (!q.Eof()) {
    rd.Abrir();
    rd.Setup();  // the answer does not matter here: the dialog only sets printer and preview
    // A preview stores nothing, so its print button is disabled: paper printed from it would bear
    // a number that was never recorded.
    rd.OpcoesPreview.BotaoImprimir =
        rd.OpcoesPreview.Preview ? print::EstadoBotao::Inativo : print::EstadoBotao::Ativo;

    NotaAtual n{f, rd, q};
    n.preview = rd.OpcoesPreview.Preview;
    // A reprint keeps its stored number and, like a preview, writes nothing to the database.
    n.reimpressao = q.FieldByName("SITUACAO").AsString() == "I";
    const bool grava = !n.preview && !n.reimpressao;
    bool transacao = false;
    auto desfaz = [&] {
      if (transacao && banco.InTransaction()) banco.Rollback();
      transacao = false;
    };
    try {
      if (n.reimpressao) {
        n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      } else if (f.controla_formulario == 0) {
        // The transaction opens before the number is drawn because the table lock needs it; a
        // preview takes neither.
        if (grava) {
          banco.StartTransaction();
          transacao = true;
        }
        f.numero_nota_inicial =
            ProximoNumeroNota(banco.Session(), q.FieldByName("CODIGO_EMPRESA").AsFloat(), grava, m.marcaPrograma);
        n.numero = f.numero_nota_inicial;
      } else {
        // With form control on, the number already in the form is used. Starting at 500, two
        // invoices printed and saved get 500 and 501; previews do not advance it.
        n.numero = f.numero_nota_inicial;
      }
      m.compoe(n);
    } catch (...) {
      // Rolled back first so the lock on the sequence is released before any message waits for the
      // user.
      desfaz();
      // The invoice's job is closed; a failure closing it is told, the one
      // that stopped the invoice is what passes on.
      try {
        if (rd.Aberto()) rd.Fechar();
      } catch (...) {
        AvisaFalhaAoEncerrar("fechar o trabalho de impressão");
      }
      try {
        // The inner handler has finished, so this rethrows the failure that stopped the invoice. A
        // layout's refusal becomes a message and a silent abort, anything else passes on; either
        // way the remaining invoices are not printed, while those already committed stay.
        throw;
      } catch (const RecusaLayout& recusa) {
        ui::MessageDlg(recusa.what(), ui::mtInformation, ui::mbOK);
        ui::Abort();
      }
    }

    try {
      // Closing comes before saving, so an invoice whose job fails to close is not marked as
      // printed.
      rd.Fechar();
      if (grava) {
        // Reached without a transaction when the form controls the number, as no lock was needed
        // until now.
        if (!transacao) {
          banco.StartTransaction();
          transacao = true;
        }
        GravaNota(n);
        banco.Commit();
        transacao = false;
        // Advanced after the commit, so a failed save leaves the same number for the next attempt.
        if (f.controla_formulario > 0) f.numero_nota_inicial += 1;
      }
    } catch (...) {
      desfaz();
      throw;
    }
    q.Next();
  }
  q.Close();
}

// Lets a layout stop from inside compoe; ImprimeNotas shows the text as information instead of an
// error.
void Recusa(const std::string& mensagem) { throw RecusaLayout(mensagem); }

void AvisaFalhaAoEncerrar(const std::string& oque) noexcept {
  try {
    std::string motivo;
    try {
      // Rethrows the exception being handled to learn its type, so the function must be called
      // from a catch block; elsewhere this would end the program. An abort is passed over
      // silently.
      throw;
    } catch (const ui::EAbort&) {
      return;
    } catch (const std::exception& e) {
      motivo = e.what();
    } catch (...) {
      motivo = "erro desconhecido";
    }
    ui::MessageDlg("Não foi possível " + oque + ": " + motivo, ui::mtError, ui::mbOK);
  } catch (...) {
    // the message itself failed: the first failure still passes on
  }
}

// --- text routines -----------------------------------------------------------------

std::string Copia(const std::string& texto, int inicio, int quantos) {
  const std::u32string u = print::ParaU32(texto);
  // Positions count from 1 and in characters, so an accented letter counts once. A start below 1
  // is moved to 1 without shortening the count: from 0, two characters of "abc" are "ab".
  if (inicio < 1) inicio = 1;
  if (quantos <= 0 || static_cast<size_t>(inicio) > u.size()) return {};
  return print::ParaUtf8(u.substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(quantos)));
}

int Comprimento(const std::string& texto) { return static_cast<int>(print::ParaU32(texto).size()); }

// Pads on the left; a text already wider than largura is returned whole, not cut.
std::string RetRec(const std::string& texto, int largura) {
  const int falta = largura - Comprimento(texto);
  return falta > 0 ? std::string(static_cast<size_t>(falta), ' ') + texto : texto;
}

std::string Mascara(const std::string& mascara, double valor) { return db::FormatFloat(mascara, valor); }

std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& documento) {
  if (tipoPessoa == "E") return "00.000.000/0000-00";
  // Registrations stored with their punctuation are masked by their digits.
  const std::string cgc = SomenteNumeros(documento);
  // A text without digits is returned as stored, since masking it would print bare punctuation.
  if (cgc.empty()) return documento;
  if (tipoPessoa == "J")
    return Copia(cgc, 1, 2) + "." + Copia(cgc, 3, 3) + "." + Copia(cgc, 6, 3) + "/" + Copia(cgc, 9, 4) + "-" +
           Copia(cgc, 13, 2);
  return Copia(cgc, 1, 3) + "." + Copia(cgc, 4, 3) + "." + Copia(cgc, 7, 3) + "-" + Copia(cgc, 10, 2);
}

std::string CodigoOperacao(const std::string& codigo) {
  const std::string c = Apara(codigo);
  // Splits after the first character: "5102" becomes "5.102".
  return Copia(c, 1, 1) + "." + Copia(c, 2, 15);
}

bool SuframaValida(const NotaAtual& n) {
  if (n.Valor("VALIDA_SUFRAMA") == 0 || n.Nulo("SUFRAMA") || n.Nulo("DATA_VALIDADE_SUFRAMA")) return false;
  // The time of day is dropped from the issue date, so an invoice issued in the afternoon of the
  // expiry day still counts as valid.
  return std::floor(n.nota.FieldByName("DATA_EMISSAO").AsDateTime()) <=
         n.nota.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime();
}

std::vector<std::string> Pecas(const std::string& texto, int largura, int maximo) {
  std::vector<std::string> pecas;
  if (largura <= 0) return pecas;
  const int total = Comprimento(texto);
  // A text of 25 characters at width 10 gives pieces of 10, 10 and 5; maximo 2 keeps the first
  // two, and zero or less sets no limit.
  for (int k = 0; k * largura < total && (maximo <= 0 || k < maximo); ++k)
    pecas.push_back(Copia(texto, k * largura + 1, largura));
  return pecas;
}

std::string AlinhaTexto(const std::string& texto, int largura, const std::string& lado) {
  const int falta = largura - Comprimento(texto);
  if (falta <= 0) return texto;
  const std::string brancos(static_cast<size_t>(falta), ' ');
  return lado == "D" ? brancos + texto : texto + brancos;
}

std::string CompletaBrancos(const std::string& texto, int largura) {
  if (largura <= 0) return {};
  // Padding first and cutting afterwards gives exactly largura characters for short and long texts
  // alike.
  return Copia(AlinhaTexto(texto, largura, "E"), 1, largura);
}

std::vector<std::string> LinhasObservacao(const std::string& texto, int largura) {
  const std::string junto = Apara(JuntaLinhas(Apara(texto)));
  std::vector<std::string> linhas;
  if (junto.empty() || largura <= 0) return linhas;
  // The prefix counts towards the width: at width 20, an 18-character text makes 23, so the second
  // line holds 3 characters and 17 asterisks.
  for (std::string p : Pecas("OBS: " + junto, largura, 0)) {
    const int falta = largura - Comprimento(p);
    if (falta > 0) p += std::string(static_cast<size_t>(falta), '*');
    linhas.push_back(p);
  }
  return linhas;
}

void ImprimePecas(print::ImpressoraMatricial& rd, int& linha, int& contador, const std::vector<std::string>& pecas,
                  int coluna) {
  // Afterwards linha is the row below the last piece; with no pieces nothing moves.
  for (const std::string& p : pecas) {
    rd.Imp(linha, coluna, p);
    ++linha;
    ++contador;
  }
}

void ImprimeTextoEmBlocos(print::ImpressoraMatricial& rd, int& linha, int& contador, const std::string& texto,
                          int tamanho, int coluna) {
  const std::string junto = JuntaLinhas(texto);
  // At most three blocks are printed, so text beyond three times tamanho is left out; an empty
  // block takes no row.
  for (int i = 0; i < 3; ++i) {
    const std::string bloco = Copia(junto, i * tamanho + 1, tamanho);
    if (bloco.empty()) continue;
    rd.Imp(linha, coluna, bloco);
    ++linha;
    ++contador;
  }
}

void ImprimeTextoLinhas(print::ImpressoraMatricial& rd, int& linha, int& contador, const std::string& texto,
                        int coluna, const std::function<void()>& antesDaProxima) {
  const std::string limpo = RemoveAcentosSimbolos(texto);
  size_t inicio = 0;
  while (true) {
    const size_t cr = limpo.find('\r', inicio);
    std::string pedaco = limpo.substr(inicio, cr == std::string::npos ? std::string::npos : cr - inicio);
    // Dropping line feeds makes a CR LF pair one break; a line feed alone breaks nothing and its
    // two sides are joined.
    pedaco.erase(std::remove(pedaco.begin(), pedaco.end(), '\n'), pedaco.end());
    // A text that ends in a carriage return still moves to the next row.
    if (!pedaco.empty() || cr != std::string::npos) rd.Imp(linha, coluna, pedaco);
    // Leaves linha on the last row used, not below it as ImprimePecas does; contador has grown by
    // the number of breaks.
    if (cr == std::string::npos) break;
    inicio = cr + 1;
    ++linha;
    ++contador;
    // Called after linha is raised, so the callback can replace it, for example with the first
    // free line of a new page.
    if (antesDaProxima) antesDaProxima();
  }
}

}  // namespace nota_saida
