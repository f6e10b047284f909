/*
 * Prints a selection of invoices as one job and writes them back only after the job has been
 * closed. Each row gets its number, is composed through the callback, and then has its keys and
 * number queued; the queue goes to the database in one transaction at the end. When a number comes
 * from the company sequence, that transaction is already open from the first number read, so
 * numbering and write-back commit or roll back together. The caller must have opened both the
 * query and the job.
 */
#include "printing/U_ImpressaoNotaSaidaUmTrabalho.h"

#include <map>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"

namespace nota_saida {

namespace {

// Kept apart from the query, because its cursor has moved on by the time the write-back runs.
struct Impressa {
  db::Value chave, pedido, empresa;
  double numero;
};

void Grava(TF_Nota_Faturada& f, const Impressa& i) {
  TAtualizacaoNota& q = f.Q_Atualiza_Nota;
  q.ParamByName("nota").SetValue(db::Value(i.numero));
  q.ParamByName("empresa").SetValue(i.empresa);
  q.ParamByName("sequencial_pedido").SetValue(i.pedido);
  q.ParamByName("sequencial_nota_saida").SetValue(i.chave);
  q.ExecSQL();
}

// 1000000 and 2000000 match; 0 gives the one-character text "0" and does not.
bool TerminaEmSeisZeros(double numero) {
  const std::string texto = db::FormatFloat("0", numero);
  return texto.size() > 6 && texto.substr(texto.size() - 6) == "000000";
}

}  // namespace

// 1234567 gives "234567" and 42 gives "000042".
std::string NumeroSeisDigitos(double numero) {
  const std::string texto = db::FormatFloat("0", numero);
  return texto.size() > 6 ? texto.substr(texto.size() - 6) : db::FormatFloat("000000", numero);
}

void ImprimeEmUmTrabalho(TF_Nota_Faturada& f, print::ImpressoraMatricial& rd, db::Query& q, const TrabalhoUnico& t) {
  if (q.IsEmpty()) {  // nothing selected: no empty job goes out
    rd.Abortar();
    q.Close();
    return;
  }
  const bool preview = rd.OpcoesPreview.Preview;
  // A previewed invoice is not written back, so the preview cannot print it either.
  rd.OpcoesPreview.BotaoImprimir = preview ? print::EstadoBotao::Inativo : print::EstadoBotao::Ativo;

  db::Database& banco = DataModule_Library->Database1;
  bool transacao = false;
  // Acts only when this job opened the transaction, so that one already running in the caller is
  // not rolled back from here.
  auto desfaz = [&] {
    if (transacao && banco.InTransaction()) banco.Rollback();
    transacao = false;
  };
  const bool digitado = f.controla_formulario > 0;
  const bool gravaDigitado = digitado && t.gravaComNumeroDigitado;
  double proximoDigitado = f.numero_nota_inicial;
  std::map<double, double> ultimoDaEmpresa;  // numbers already given in this job
  std::vector<Impressa> impressas;

  auto gravaImpressas = [&] {
    if (impressas.empty()) return;
    if (!transacao) {
      banco.StartTransaction();
      transacao = true;
    }
    // Declared outside the try so that the handler knows how many statements succeeded: a failure
    // on the third entry leaves 2, and entry 1 then holds the last number written.
    size_t gravadas = 0;
    try {
      for (; gravadas < impressas.size(); ++gravadas) Grava(f, impressas[gravadas]);
    } catch (...) {
      // Each block undoes its own statements: what was written before it stays
      // only for the layouts that keep the invoices printed before a failure.
      if (t.gravaAnterioresNaFalha && gravadas > 0) {
        banco.Commit();
        transacao = false;
        if (gravaDigitado) f.numero_nota_inicial = impressas[gravadas - 1].numero + 1;
      }
      throw;
    }
    banco.Commit();
    transacao = false;
    if (gravaDigitado) f.numero_nota_inicial = impressas.back().numero + 1;
  };

  try {
    bool primeira = true;
    for (q.First(); !q.Eof(); q.Next()) {
      if (!primeira) rd.Novapagina();
      primeira = false;
      NotaAtual n{f, rd, q};
      n.preview = preview;
      n.reimpressao = q.FieldByName("SITUACAO").AsString() == "I";
      bool grava = false;
      if (n.reimpressao) {
        n.numero = q.FieldByName("NOTA_SAIDA").AsFloat();
      } else if (digitado) {
        n.numero = t.gravaComNumeroDigitado ? proximoDigitado++ : f.numero_nota_inicial;
        grava = gravaDigitado && !preview;
      } else {
        const double empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
        const auto anterior = ultimoDaEmpresa.find(empresa);
        if (anterior != ultimoDaEmpresa.end()) {
          n.numero = anterior->second + 1;
        } else {
          if (!preview && !transacao) {
            banco.StartTransaction();
            transacao = true;
          }
          n.numero = ProximoNumeroNota(banco.Session(), empresa, !preview, t.marcaPrograma);
        }
        // The number after 1999999 is 2000000, which becomes 2000001. The map keeps the number
        // after the skip, so the company's next invoice takes 2000002.
        if (t.saltaSeisZeros && TerminaEmSeisZeros(n.numero)) n.numero += 1;
        ultimoDaEmpresa[empresa] = n.numero;
        grava = !preview;
      }
      // Entered numbers that are written back move the form's field only after a commit, so a job
      // undone as a whole leaves the entered number as it was.
      if (!digitado || !t.gravaComNumeroDigitado) f.numero_nota_inicial = n.numero;
      t.compoe(n);
      // Queued after the composition, so an invoice whose composition fails is never among those
      // written back.
      if (grava)
        impressas.push_back({q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value(), q.FieldByName("SEQUENCIAL_PEDIDO").Value(),
                             q.FieldByName("CODIGO_EMPRESA").Value(), n.numero});
    }
  } catch (...) {
    // A failure ending the job is told; the one that stopped it is what passes on.
    try {
      if (t.gravaAnterioresNaFalha) {
        if (rd.Aberto()) rd.Fechar();
        gravaImpressas();
      } else {
        rd.Abortar();
      }
    } catch (...) {
      AvisaFalhaAoEncerrar(rd.Saiu() ? "gravar as notas já impressas" : "fechar o trabalho de impressão");
    }
    desfaz();
    q.Close();
    throw;
  }

  try {
    rd.Fechar();
    gravaImpressas();
  } catch (...) {
    desfaz();
    q.Close();
    throw;
  }
  q.Close();
}

}  // namespace nota_saida
