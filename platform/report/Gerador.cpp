#include "platform/report/Gerador.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <strings.h>

#include "platform/db/DelphiDate.h"
#include "platform/report/Formato.h"
#include "platform/report/Medidas.h"

namespace report {

FonteDeLinhas* Dados::TabelaPorNome(const std::string& nome) const {
  auto it = tabelas_.find(nome);
  return it == tabelas_.end() ? nullptr : it->second;
}

const Dados::FabricaDetalhe* Dados::FabricaPorNome(const std::string& nome) const {
  auto it = fabricas_.find(nome);
  return it == fabricas_.end() ? nullptr : &it->second;
}

const QImage* Dados::ImagemPorNome(const std::string& nome) const {
  auto it = imagens_.find(nome);
  return it == imagens_.end() ? nullptr : &it->second;
}

namespace {

// [TotalPaginas] is only known at the end; it waits in the texts as this.
const QString kMarcaTotal = QStringLiteral("\x01TP\x01");

double Pt(double mm) { return mm * kPontosPorMm; }

// Keys and group values compare by value: a query may give 1000 where the
// other source holds 1000.0.
bool Iguais(const db::Value& a, const db::Value& b) {
  if (a.IsNumber() && b.IsNumber()) return a.AsFloat() == b.AsFloat();
  return a == b;
}

// A row as it was read, so footers still see the rows they close.
struct Linha {
  std::string dados;
  const std::vector<CampoFonte>* campos = nullptr;
  std::vector<db::Value> valores;

  static Linha De(const std::string& nome, FonteDeLinhas& f) {
    Linha l{nome, &f.Campos(), {}};
    l.valores.reserve(f.Campos().size());
    for (size_t i = 0; i < f.Campos().size(); ++i) l.valores.push_back(f.Valor(i));
    return l;
  }
  int Indice(const std::string& nome) const {
    if (!campos) return -1;
    for (size_t i = 0; i < campos->size(); ++i)
      if (strcasecmp((*campos)[i].nome.c_str(), nome.c_str()) == 0) return static_cast<int>(i);
    return -1;
  }
};

struct Acumulador {
  double soma = 0;
  long contagem = 0;
  double minimo = std::numeric_limits<double>::infinity();
  double maximo = -std::numeric_limits<double>::infinity();
  TipoCampo tipo = TipoCampo::Numero;
  void Zera() { *this = Acumulador{}; }
};

class Gerador {
public:
  Gerador(const Modelo& m, Dados& d) : m_(m), d_(d) {
    sep_.decimal = m.separadorDecimal;
    sep_.milhar = m.separadorMilhar;
    const auto [l, a] = m.TamanhoMm();
    doc_.titulo = m.titulo;
    doc_.larguraPt = Pt(l);
    doc_.alturaPt = Pt(a);
    doc_.paisagem = m.pagina.paisagem;
    momento_ = d.momento ? *d.momento : db::NowLocal();
    RegistraAgregados();
  }

  Documento Executa() {
    FonteDeLinhas* principal = d_.TabelaPorNome(m_.dados);
    if (!principal) throw ErroRelatorio("Dados \"" + m_.dados + "\" não informados para o relatório");
    principal->Reinicia();
    bool tem = principal->Proxima();
    if (!tem && !m_.imprimeSeVazio) return std::move(doc_);

    const size_t n = m_.grupos.size();
    std::vector<int> indiceGrupo(n);
    for (size_t g = 0; g < n; ++g) {
      indiceGrupo[g] = principal->IndiceDe(m_.grupos[g].campo);
      if (indiceGrupo[g] < 0) throw CampoAusente(m_.grupos[g].campo);
    }
    ZeraBanda(m_.resumo);
    // Groups of each level begun since that level last started a page.
    std::vector<int> naPagina(n, 0);

    Linha anterior;
    if (tem) mestre_ = Linha::De(m_.dados, *principal);
    NovaPagina();
    bool primeira = true;
    while (tem) {
      mestre_ = Linha::De(m_.dados, *principal);
      size_t muda = n;
      if (primeira) {
        muda = 0;
      } else {
        for (size_t g = 0; g < n; ++g)
          if (!Iguais(mestre_.valores[static_cast<size_t>(indiceGrupo[g])],
                      anterior.valores[static_cast<size_t>(indiceGrupo[g])])) {
            muda = g;
            break;
          }
      }
      if (muda < n) {
        if (!primeira) FechaGrupos(muda, anterior);
        gruposAbertos_ = muda;
        for (size_t g = muda; g < n; ++g) {
          ZeraBanda(m_.grupos[g].rodape);
          const int porPagina = m_.grupos[g].porPagina;
          const bool cheia = porPagina > 0 && naPagina[g] >= porPagina;
          if ((m_.grupos[g].novaPagina || cheia) && corpoUsado_) {
            NovaPagina();
            naPagina[g] = 0;
          }
          ++naPagina[g];
          Coloca(m_.grupos[g].cabecalho);
          gruposAbertos_ = g + 1;
        }
      }
      Acumula(mestre_);
      Coloca(m_.detalhe);
      ++linhaPrincipal_;
      for (const SubDetalhe& sub : m_.subdetalhes) Subdetalhe(sub, *principal);
      anterior = mestre_;
      primeira = false;
      tem = principal->Proxima();
    }
    if (!primeira) FechaGrupos(0, anterior);
    Coloca(m_.resumo);
    FechaPagina();

    const QString total = QString::number(doc_.QtePaginas());
    for (PaginaGerada& p : doc_.paginas)
      for (Item& i : p.itens)
        if (i.tipo == Item::Tipo::Texto && i.texto.contains(kMarcaTotal)) i.texto.replace(kMarcaTotal, total);
    return std::move(doc_);
  }

private:
  static ErroRelatorio CampoAusente(const std::string& campo) {
    return ErroRelatorio("Campo \"" + campo + "\" não encontrado nos dados do relatório");
  }

  // --- aggregates -----------------------------------------------------------

  // Totals live in footers and the summary, which print after the rows they
  // count; anywhere else, or over a source the report does not read, they
  // would print a wrong figure, so the design is refused.
  void RegistraAgregados() {
    auto lida = [&](const std::string& dados) {
      if (dados == m_.dados) return true;
      for (const SubDetalhe& s : m_.subdetalhes)
        if (s.dados == dados) return true;
      return false;
    };
    auto registra = [&](const Banda& b, const std::string& dados) {
      for (const Elemento& e : b.elementos) {
        if (e.tipo != TipoElemento::Agregado) continue;
        const std::string origem = e.dados.empty() ? dados : e.dados;
        if (!lida(origem))
          throw ErroRelatorio("Total sobre dados que o relatório não lê: \"" + origem + "\"");
        origens_[&e] = origem;
      }
    };
    auto recusa = [&](const Banda& b) {
      for (const Elemento& e : b.elementos)
        if (e.tipo == TipoElemento::Agregado)
          throw ErroRelatorio("Total fora de rodapé ou resumo no modelo do relatório: \"" +
                              (e.campo.empty() ? e.funcao : e.campo) + "\"");
    };
    registra(m_.resumo, m_.dados);
    for (const Grupo& g : m_.grupos) {
      registra(g.rodape, m_.dados);
      recusa(g.cabecalho);
    }
    for (const SubDetalhe& s : m_.subdetalhes) {
      registra(s.rodape, s.dados);
      recusa(s.cabecalho);
      recusa(s.detalhe);
    }
    for (const Banda* b : {&m_.bandaTitulo, &m_.cabecalhoPagina, &m_.cabecalhoColunas, &m_.detalhe,
                           &m_.rodapePagina})
      recusa(*b);
  }

  void ZeraBanda(const Banda& b) {
    for (const Elemento& e : b.elementos)
      if (e.tipo == TipoElemento::Agregado) acumuladores_[&e].Zera();
  }

  void Acumula(const Linha& linha) {
    for (const auto& [e, origem] : origens_) {
      if (origem != linha.dados) continue;
      Acumulador& a = acumuladores_[e];
      if (e->campo.empty()) {  // a count of rows
        ++a.contagem;
        continue;
      }
      const int i = linha.Indice(e->campo);
      if (i < 0) throw CampoAusente(e->campo);
      const db::Value& v = linha.valores[static_cast<size_t>(i)];
      a.tipo = (*linha.campos)[static_cast<size_t>(i)].tipo;
      if (v.IsNull()) continue;
      const double x = v.AsFloat();
      a.soma += x;
      ++a.contagem;
      a.minimo = std::min(a.minimo, x);
      a.maximo = std::max(a.maximo, x);
    }
  }

  std::string ValorAgregado(const Elemento& e) {
    const Acumulador& a = acumuladores_[&e];
    db::Value v;
    TipoCampo tipo = a.tipo;
    if (e.funcao == "contagem") {
      v = static_cast<int64_t>(a.contagem);
      tipo = TipoCampo::Inteiro;
    } else if (a.contagem > 0) {
      if (e.funcao == "soma") v = a.soma;
      else if (e.funcao == "media") v = a.soma / static_cast<double>(a.contagem);
      else if (e.funcao == "minimo") v = a.minimo;
      else if (e.funcao == "maximo") v = a.maximo;
      if (tipo == TipoCampo::Inteiro && e.funcao != "media") v = static_cast<int64_t>(std::llround(v.AsFloat()));
    } else if (e.funcao == "soma") {
      v = 0.0;
    }
    if (tipo == TipoCampo::Texto || tipo == TipoCampo::Memo) tipo = TipoCampo::Numero;
    return FormataValor(v, tipo, e.formato, sep_);
  }

  // --- groups and details ---------------------------------------------------

  void FechaGrupos(size_t ate, const Linha& anterior) {
    const Linha atual = mestre_;
    mestre_ = anterior;
    for (size_t g = m_.grupos.size(); g-- > ate;) {
      Coloca(m_.grupos[g].rodape);
      gruposAbertos_ = g;
    }
    mestre_ = atual;
  }

  void Subdetalhe(const SubDetalhe& sub, FonteDeLinhas& principal) {
    std::unique_ptr<FonteDeLinhas> propria;
    FonteDeLinhas* fonte = nullptr;
    bool filtra = false;
    if (const auto* fabrica = d_.FabricaPorNome(sub.dados)) {
      propria = (*fabrica)(principal);
      fonte = propria.get();
    } else if ((fonte = d_.TabelaPorNome(sub.dados))) {
      filtra = true;
    }
    if (!fonte) throw ErroRelatorio("Dados \"" + sub.dados + "\" não informados para o relatório");
    std::vector<std::pair<int, int>> ligacoes;  // master value index, detail column
    if (filtra)
      for (const auto& [campoMestre, campoDetalhe] : sub.ligacao) {
        const int im = mestre_.Indice(campoMestre);
        const int id = fonte->IndiceDe(campoDetalhe);
        if (im < 0) throw CampoAusente(campoMestre);
        if (id < 0) throw CampoAusente(campoDetalhe);
        ligacoes.emplace_back(im, id);
      }
    ZeraBanda(sub.rodape);
    bool algum = false;
    fonte->Reinicia();
    while (fonte->Proxima()) {
      bool pertence = true;
      for (const auto& [im, id] : ligacoes)
        pertence = pertence && Iguais(fonte->Valor(static_cast<size_t>(id)), mestre_.valores[static_cast<size_t>(im)]);
      if (!pertence) continue;
      detalhe_ = Linha::De(sub.dados, *fonte);
      if (!algum) Coloca(sub.cabecalho);
      algum = true;
      Acumula(detalhe_);
      Coloca(sub.detalhe);
    }
    if (algum) Coloca(sub.rodape);
    else if (sub.cabecalhoSemLinhas) Coloca(sub.cabecalho);
    detalhe_ = Linha{};
  }

  // --- values of the current rows ------------------------------------------

  // The detail row first, then the master row.
  bool Procura(const std::string& campo, const db::Value** v, TipoCampo* tipo) const {
    for (const Linha* l : {&detalhe_, &mestre_}) {
      const int i = l->Indice(campo);
      if (i < 0) continue;
      *v = &l->valores[static_cast<size_t>(i)];
      *tipo = (*l->campos)[static_cast<size_t>(i)].tipo;
      return true;
    }
    return false;
  }

  std::string ValorCampo(const Elemento& e) const {
    const db::Value* v = nullptr;
    TipoCampo tipo{};
    if (!Procura(e.campo, &v, &tipo)) throw CampoAusente(e.campo);
    return FormataValor(*v, tipo, e.formato, sep_);
  }

  QString Substitui(const std::string& modelo) const {
    static const QRegularExpression marca(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    const QString texto = QString::fromStdString(modelo);
    QString r;
    qsizetype ultimo = 0;
    auto it = marca.globalMatch(texto);
    while (it.hasNext()) {
      const auto achado = it.next();
      r += texto.mid(ultimo, achado.capturedStart() - ultimo);
      ultimo = achado.capturedEnd();
      const QString nome = achado.captured(1);
      const db::Value* v = nullptr;
      TipoCampo tipo{};
      if (nome == QLatin1String("Pagina")) r += QString::number(doc_.QtePaginas());
      else if (nome == QLatin1String("TotalPaginas")) r += kMarcaTotal;
      else if (nome == QLatin1String("Data")) r += QString::fromStdString(FormataData(momento_, "dd/mm/yyyy"));
      else if (nome == QLatin1String("Hora")) r += QString::fromStdString(FormataData(momento_, "hh:nn:ss"));
      else if (nome == QLatin1String("Titulo")) r += QString::fromStdString(m_.titulo);
      else if (Procura(nome.toStdString(), &v, &tipo))
        r += QString::fromStdString(FormataValor(*v, tipo, "", sep_));
      else
        r += achado.captured(0);  // not ours: printed as written
    }
    r += texto.mid(ultimo);
    return r;
  }

  QImage Figura(const Elemento& e) const {
    if (!e.imagem.empty()) {
      const QImage* i = d_.ImagemPorNome(e.imagem);
      return i ? *i : QImage();  // a missing logo leaves its area empty
    }
    if (!e.arquivo.empty()) return QImage(QString::fromStdString(e.arquivo));
    if (!e.campo.empty()) {
      const db::Value* v = nullptr;
      TipoCampo tipo{};
      if (!Procura(e.campo, &v, &tipo)) throw CampoAusente(e.campo);
      if (v->IsBlob()) {
        // A picture repeated on the run (a logo on every row, one code in three copies) is
        // decoded once and shared, so the PDF holds it once.
        const db::Blob& b = v->AsBlob();
        std::string chave(b.begin(), b.end());
        auto it = figuras_.find(chave);
        if (it == figuras_.end())
          it = figuras_.emplace(std::move(chave), QImage::fromData(b.data(), static_cast<int>(b.size()))).first;
        return it->second;
      }
    }
    return QImage();
  }

  // --- bands and pages --------------------------------------------------------

  // The band's items with their tops from the band's top, and its height.
  std::vector<Item> Monta(const Banda& b, double* altura) {
    std::vector<Item> itens;
    double h = Pt(b.altura);
    const double x0 = Pt(m_.pagina.margemEsquerda);
    for (const Elemento& e : b.elementos) {
      const QRectF r(x0 + Pt(e.x), Pt(e.y), Pt(e.largura), Pt(e.altura));
      const Fonte& fonte = e.fonte ? *e.fonte : m_.fonte;
      switch (e.tipo) {
        case TipoElemento::Texto:
        case TipoElemento::Campo:
        case TipoElemento::Agregado: {
          QString texto = e.tipo == TipoElemento::Texto   ? Substitui(e.texto)
                          : e.tipo == TipoElemento::Campo ? QString::fromStdString(ValorCampo(e))
                                                          : QString::fromStdString(ValorAgregado(e));
          double usado = r.height();
          if (e.quebraLinha && r.width() > 0) {
            const double lh = AlturaLinha(fonte);
            const QStringList linhas = QuebraTexto(fonte, texto, r.width());
            for (qsizetype i = 0; i < linhas.size(); ++i)
              itens.push_back(Texto(QRectF(r.x(), r.y() + static_cast<double>(i) * lh, r.width(), lh), linhas[i],
                                    fonte, e.alinhamento));
            usado = std::max(usado, static_cast<double>(linhas.size()) * lh);
          } else {
            texto.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
            if (r.width() > 0 && !texto.contains(kMarcaTotal)) texto = ReduzTexto(fonte, texto, r.width());
            itens.push_back(Texto(r, texto, fonte, e.alinhamento));
          }
          if (e.borda) {
            Item borda;
            borda.tipo = Item::Tipo::Retangulo;
            borda.ret = QRectF(r.x(), r.y(), r.width(), usado);
            borda.espessura = e.espessura;
            itens.push_back(borda);
          }
          h = std::max(h, r.y() + usado);
          break;
        }
        case TipoElemento::Linha:
        case TipoElemento::Retangulo: {
          Item i;
          i.tipo = e.tipo == TipoElemento::Linha ? Item::Tipo::Linha : Item::Tipo::Retangulo;
          i.ret = r;
          i.espessura = e.espessura;
          if (e.tipo == TipoElemento::Retangulo && !e.preenchimentos.empty())
            i.preenchimento = e.preenchimentos[linhaPrincipal_ % e.preenchimentos.size()];
          itens.push_back(i);
          h = std::max(h, r.bottom());
          break;
        }
        case TipoElemento::Imagem: {
          Item i;
          i.tipo = Item::Tipo::Imagem;
          i.ret = r;
          i.imagem = Figura(e);
          if (!i.imagem.isNull()) itens.push_back(i);
          h = std::max(h, r.bottom());
          break;
        }
      }
    }
    *altura = h;
    return itens;
  }

  static Item Texto(const QRectF& r, const QString& texto, const Fonte& f, Alinhamento a) {
    Item i;
    i.ret = r;
    i.texto = texto;
    i.fonte = f;
    i.alinhamento = a;
    return i;
  }

  void Poe(std::vector<Item>& itens, double deslocamento) {
    for (Item& i : itens) {
      i.ret.translate(0, deslocamento);
      pagina().itens.push_back(std::move(i));
    }
  }

  PaginaGerada& pagina() { return doc_.paginas.back(); }

  // Places a body band under the last one; a band that does not fit goes to
  // the next page, and one taller than a page is cut between its lines.
  void Coloca(const Banda& b) {
    if (b.Vazia()) return;
    double h = 0;
    std::vector<Item> itens = Monta(b, &h);
    // A band that fits a page starts on the next one; a taller one starts
    // here and runs over.
    if (y_ + h > limite_ + 0.01 && corpoUsado_ && h <= limite_ - inicioCorpo_ + 0.01) {
      NovaPagina();
      itens = Monta(b, &h);  // its [Pagina] is the new page's
    }
    if (y_ + h <= limite_ + 0.01) {
      Poe(itens, y_);
      y_ += h;
      corpoUsado_ = true;
      return;
    }
    // Cut between its lines, a page at a time: what ends above the cut goes
    // on this page, a frame that crosses it is drawn in two parts, the rest
    // moves on. On a fresh page the topmost item always goes, so a picture
    // taller than a page cannot stall the run.
    auto porTopo = [](const Item& a, const Item& b) { return a.ret.top() < b.ret.top(); };
    std::stable_sort(itens.begin(), itens.end(), porTopo);
    double inicio = 0;  // band coordinate at the top of this page's part
    while (!itens.empty()) {
      const double corte = inicio + (limite_ - y_);
      std::vector<Item> aqui, resto;
      for (size_t k = 0; k < itens.size(); ++k) {
        Item& it = itens[k];
        if (it.ret.bottom() <= corte + 0.01 || (k == 0 && !corpoUsado_)) {
          aqui.push_back(std::move(it));
        } else if (it.tipo == Item::Tipo::Retangulo && it.ret.top() < corte) {
          Item parte = it;
          parte.ret.setBottom(corte);
          aqui.push_back(std::move(parte));
          it.ret.setTop(corte);
          resto.push_back(std::move(it));
        } else {
          resto.push_back(std::move(it));
        }
      }
      double fim = inicio;
      for (const Item& it : aqui) fim = std::max(fim, it.ret.bottom());
      Poe(aqui, y_ - inicio);
      y_ += fim - inicio;
      corpoUsado_ = true;
      itens = std::move(resto);
      if (!itens.empty()) {
        std::stable_sort(itens.begin(), itens.end(), porTopo);
        NovaPagina();
        inicio = itens.front().ret.top();
      } else {
        y_ += std::max(0.0, h - fim);
      }
    }
  }

  // Page header, title and column header are placed without breaks.
  void ColocaFixa(const Banda& b) {
    if (b.Vazia()) return;
    double h = 0;
    std::vector<Item> itens = Monta(b, &h);
    Poe(itens, y_);
    y_ += h;
  }

  void NovaPagina() {
    FechaPagina();
    doc_.paginas.emplace_back();
    y_ = Pt(m_.pagina.margemTopo);
    double hRodape = 0;
    if (!m_.rodapePagina.Vazia()) Monta(m_.rodapePagina, &hRodape);
    limite_ = doc_.alturaPt - Pt(m_.pagina.margemBase) - hRodape;
    ColocaFixa(m_.cabecalhoPagina);
    if (doc_.paginas.size() == 1) ColocaFixa(m_.bandaTitulo);
    ColocaFixa(m_.cabecalhoColunas);
    // Groups that run over from the page before show their headers again.
    for (size_t g = 0; g < gruposAbertos_; ++g)
      if (m_.grupos[g].repeteCabecalho) ColocaFixa(m_.grupos[g].cabecalho);
    inicioCorpo_ = y_;
    corpoUsado_ = false;
    aberta_ = true;
  }

  void FechaPagina() {
    if (!aberta_) return;
    aberta_ = false;
    if (m_.rodapePagina.Vazia()) return;
    double h = 0;
    std::vector<Item> itens = Monta(m_.rodapePagina, &h);
    Poe(itens, doc_.alturaPt - Pt(m_.pagina.margemBase) - h);
  }

  const Modelo& m_;
  Dados& d_;
  Separadores sep_;
  Documento doc_;
  double momento_ = 0;
  Linha mestre_, detalhe_;
  size_t linhaPrincipal_ = 0;  // main rows placed so far: the fill a rectangle takes in turn
  std::map<const Elemento*, std::string> origens_;
  mutable std::map<std::string, QImage> figuras_;  // picture fields decoded, by their bytes
  std::map<const Elemento*, Acumulador> acumuladores_;
  double y_ = 0, limite_ = 0, inicioCorpo_ = 0;
  bool corpoUsado_ = false;
  bool aberta_ = false;
  size_t gruposAbertos_ = 0;  // groups whose header is out and footer not yet
};

}  // namespace

Documento Gera(const Modelo& modelo, Dados& dados) { return Gerador(modelo, dados).Executa(); }

std::vector<std::string> Documento::Textos(int indice) const {
  std::vector<const Item*> textos;
  for (const Item& i : paginas.at(static_cast<size_t>(indice)).itens)
    if (i.tipo == Item::Tipo::Texto && !i.texto.isEmpty()) textos.push_back(&i);
  std::stable_sort(textos.begin(), textos.end(), [](const Item* a, const Item* b) {
    if (std::abs(a->ret.top() - b->ret.top()) > 0.5) return a->ret.top() < b->ret.top();
    return a->ret.left() < b->ret.left();
  });
  std::vector<std::string> r;
  for (const Item* i : textos) r.push_back(i->texto.toStdString());
  return r;
}

bool Documento::PaginaContem(int indice, const std::string& trecho) const {
  for (const std::string& t : Textos(indice))
    if (t.find(trecho) != std::string::npos) return true;
  return false;
}

}  // namespace report
